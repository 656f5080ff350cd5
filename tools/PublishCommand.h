#pragma once

// tolva-convert --publish SOURCE and --set-password: the editor's 公開 without questions.

#include <QString>

namespace tolva::convert {

// 0: published and checked (or no address to check); 1: not published, the old page stands;
// 3: published, but the check found a problem.
int publishDocument(const QString &source);
// The site's password read from standard input (one line) into the desktop's secret store.
// 0: stored; 1: no secret store answered.
int storeSitePassword();

} // namespace tolva::convert
