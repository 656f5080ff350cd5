/*
 * Turns a system error number into words: a table of Japanese texts for the errors common in file
 * work, searched in order, and the C library's strerror text as the fallback for any number not in
 * the table. FileFailure::ofSystemError stores the error number together with the C library's
 * text, not the Japanese words. Those words come only from japaneseSystemReason.
 */
#include "text/SystemReason.h"

#include "text/FileFailure.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace tolva::text {

namespace {

// One table row: an errno value and its Japanese words as a null-terminated UTF-16 literal. This
// is not FileFailure::Reason below, which is looked up in FileFailure's own scope.
struct Reason {
    int error;
    const char16_t *words;
};

// Where two names share a number on this system (EAGAIN and EWOULDBLOCK, ENOTSUP and EOPNOTSUPP),
// the first row answers.
constexpr Reason kReasons[] = {
    {ENOENT, u"ファイルまたはフォルダーがありません"},
    {EACCES, u"アクセス権がありません"},
    {EPERM, u"この操作は許可されていません"},
    {EISDIR, u"ディレクトリです"},
    {ENOTDIR, u"途中のパスがディレクトリではありません"},
    {ENOSPC, u"空き容量がありません"},
    {EDQUOT, u"ディスク使用量の上限を超えています"},
    {EFBIG, u"ファイルが大きすぎます"},
    {EROFS, u"読み取り専用のファイルシステムです"},
    {EEXIST, u"同じ名前のファイルがすでにあります"},
    {ENOTEMPTY, u"フォルダーが空ではありません"},
    {ENAMETOOLONG, u"ファイル名が長すぎます"},
    {ELOOP, u"シンボリックリンクの参照が多すぎます"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"システム全体で開いているファイルが多すぎます"},
    {EIO, u"入出力エラーが起きました"},
    {EBUSY, u"使用中です"},
    {ETXTBSY, u"実行中のファイルです"},
    {EXDEV, u"別のファイルシステムへは移動できません"},
    {EMLINK, u"リンクが多すぎます"},
    {ENXIO, u"デバイスがありません"},
    {ENODEV, u"デバイスがありません"},
    {ENOMEM, u"メモリが足りません"},
    {EAGAIN, u"一時的に使用できません"},
    {EINTR, u"処理が中断されました"},
    {EINVAL, u"この操作はできません"},
    {EOVERFLOW, u"ファイルが大きすぎて扱えません"},
    {EBADF, u"ファイルが正しく開かれていません"},
    {ESTALE, u"ネットワーク上のファイルが見つからなくなりました"},
    {ENOTSUP, u"このファイルシステムではできない操作です"},
    {ENOLCK, u"ファイルをロックできません"},
    {EPIPE, u"接続が切れました"},
    {ETIMEDOUT, u"応答がありません"},
};

} // namespace

QString japaneseSystemReason(int error)
{
    // A linear scan over the 33 rows.
    for (const Reason &reason : kReasons) {
        if (reason.error == error)
            return QString::fromUtf16(reason.words);
    }
    // Any number not in the table, zero included, gets the locale's text, so the result is then
    // not Japanese.
    return systemErrorText(error);
}

QString systemErrorText(int error)
{
    // strerror may reuse its buffer on a later call, so the text is converted at once;
    // fromLocal8Bit decodes it in the locale's encoding.
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace tolva::text

namespace tolva {

FileFailure FileFailure::ofSystemError(const QString &path, Reason reason, int error)
{
    // A zero number gives an empty text rather than the C library's text for zero.
    return {path, reason, error ? text::systemErrorText(error) : QString(), error};
}

} // namespace tolva::text
