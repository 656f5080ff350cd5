#pragma once

// Finding the few fragments of a document that carry some format (a picture, a link) without
// looking at every fragment's format: the test runs once per entry of the document's format table,
// far shorter than the text, and a document where no entry passes is not walked at all.

#include <QTextBlock> // QTextFragment
#include <QTextFormat>
#include <functional>

class QTextDocument;

namespace tolva {

// Calls visit with each fragment whose format passes test, in document order.
void forEachFragmentWhere(const QTextDocument &document, const std::function<bool(const QTextFormat &)> &test,
                          const std::function<void(const QTextFragment &)> &visit);

} // namespace tolva
