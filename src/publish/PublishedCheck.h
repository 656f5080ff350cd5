#pragma once

// After a publish: the page fetched from the site's address and compared with what was sent
// (status 200, the same bytes), and the charset the host declares compared with the page type.

#include "publish/PublishSettings.h"

#include <QByteArray>
#include <QString>

namespace tolva::publish {

struct PublishedCheck {
    enum Outcome {
        Ok,          // there, the same bytes, a charset that agrees (or none)
        Skipped,     // no address set
        NotFound,    // not there, or something else there: the address or folder is probably wrong
        Garbled,     // the host declares a charset other than the page's
        Unreachable, // the address could not be fetched (network, TLS, server error, timeout)
    } outcome = Skipped;
    QString detail; // the address fetched, the status or the charset the host sent
};

// The address the page is seen at: ADDRESS (a folder, '/' added) and the page's name; an ADDRESS
// that already names an .htm/.html file is taken as it is. Empty without an address.
QString publishedPageUrl(const PublishSettings &settings);

// Fetches publishedPageUrl with its own event loop (bounded in time).
PublishedCheck checkPublishedPage(const PublishSettings &settings, const QByteArray &pageBytes);

// Japanese; Ok names the address.
QString publishedCheckMessage(const PublishedCheck &check);

} // namespace tolva::publish
