#include "model/LinkAddress.h"

#include <QUrl>

#include <algorithm>
#include <array>

namespace tolva {

namespace {

// Every other scheme is refused: javascript:, data:, vbscript: and file: run code or read the
// visitor's files, and the rest (ms-msdt:, search-ms:, intent:, view-source:, jar:, blob:, ...)
// start programs or reach places no published page should.
constexpr std::array<QStringView, 3> kTakenSchemes{u"http", u"https", u"mailto"};

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// What a browser takes for the scheme: leading C0 controls and blanks go, tabs and line breaks
// anywhere are dropped, and the scheme is the letters, digits, '+', '-' and '.' before a ':'.
QString schemeOf(QStringView address)
{
    qsizetype i = 0;
    while (i < address.size() && address.at(i).unicode() <= 0x20)
        ++i;
    QString scheme;
    for (; i < address.size(); ++i) {
        const QChar c = address.at(i);
        if (c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c == u':')
            return scheme.toLower();
        if (!(isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'))
            return {};
        scheme += c;
    }
    return {}; // no ':': a relative address
}

} // namespace

LinkRefusal linkRefusal(QStringView address)
{
    if (address.trimmed().isEmpty())
        return LinkRefusal::Empty;
    const QString scheme = schemeOf(address);
    if (!scheme.isEmpty() && std::find(kTakenSchemes.begin(), kTakenSchemes.end(), scheme) == kTakenSchemes.end())
        return LinkRefusal::Scheme;
    if (scheme == u"http" || scheme == u"https") {
        QString url = address.trimmed().toString();
        url.remove(u'\t').remove(u'\n').remove(u'\r'); // as a browser drops them
        if (QUrl(url, QUrl::TolerantMode).host().isEmpty())
            return LinkRefusal::NoSite;
    }
    return LinkRefusal::None;
}

QString linkRefusalMessage(LinkRefusal refusal)
{
    switch (refusal) {
    case LinkRefusal::Scheme:
        return QStringLiteral("このアドレスはリンクにできません。\n"
                              "javascript: data: vbscript: file: で始まるアドレスは、"
                              "ページを見る人のパソコンで動いたり、その人のファイルを指したりするため使えません。\n"
                              "http:// https:// mailto: で始まるアドレスか、同じサイトのページの名前を入力して下さい。");
    case LinkRefusal::NoSite:
        return QStringLiteral("このアドレスにはサイトの名前がありません。\n"
                              "https:// の後ろに、リンク先のサイトの名前とページを入力して下さい。");
    case LinkRefusal::Empty:
        return QStringLiteral("リンク先のアドレスが空です。");
    case LinkRefusal::None:
        break;
    }
    return {};
}

} // namespace tolva
