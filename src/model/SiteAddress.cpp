/*
 * Recognises a site name typed without a scheme, offers it as an https address and builds the
 * question asking the user about it.
 */
#include "model/SiteAddress.h"

namespace tolva {

std::optional<QString> siteAddressMeant(QStringView address)
{
    const QStringView trimmed = address.trimmed();
    if (!trimmed.startsWith(u"www.", Qt::CaseInsensitive) || trimmed.size() <= 4)
        return std::nullopt;
    const qsizetype colon = trimmed.indexOf(u':');
    const qsizetype slash = trimmed.indexOf(u'/');
    if (colon >= 0 && (slash < 0 || colon < slash) && !trimmed.sliced(colon + 1).front().isDigit())
        return std::nullopt; // "www.x:..." with a scheme-like part that is no port
    return QStringLiteral("https://") + trimmed.toString();
}

QString siteAddressQuestion(const QString &meant)
{
    return meant + QStringLiteral(" のことですか?");
}

} // namespace tolva
