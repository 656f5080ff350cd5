/*
 * Connects publishing to its real work and questions through two interfaces that can be replaced.
 * RealPublishBackend forwards each call to the matching publish function, and QtPublishQuestions
 * asks through Qt dialogs. publishBackend and publishQuestions return the installed replacement
 * when there is one, else a static real one. ScopedPublishSeams installs replacements for its
 * lifetime and puts the earlier ones back, so scopes can nest.
 */
#include "app/PublishSeams.h"

#include "app/PublishSettingsDialog.h"
#include "sysdialogs/SystemDialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tolva {

namespace {

class RealPublishBackend final : public PublishBackend {
public:
    publish::PublishSettings loadSettings() override { return publish::loadPublishSettings(); }
    FileResult saveSettings(const publish::PublishSettings &settings) override
    {
        return publish::savePublishSettings(settings);
    }
    std::optional<QString> readPassword(const publish::PublishSettings &settings) override
    {
        return publish::readPassword(settings);
    }
    void keepPassword(const publish::PublishSettings &settings, const QString &password) override
    {
        // When the secret store does not take the password, it is remembered for this session
        // instead.
        if (!publish::storePassword(settings, password))
            publish::rememberForSession(settings, password);
    }
    void forgetPassword(const publish::PublishSettings &settings) override { publish::forgetPassword(settings); }
    publish::PublishStaging stage(const document::Document &document, const publish::PublishSettings &settings) override
    {
        return publish::stageForPublish(document, settings);
    }
    publish::PublishResult upload(const publish::PublishRequest &request, publish::PublishProgress &progress) override
    {
        return publish::publishStaged(request, progress);
    }
    publish::PublishedCheck check(const publish::PublishSettings &settings, const QByteArray &pageBytes) override
    {
        return publish::checkPublishedPage(settings, pageBytes);
    }
    FileResult acceptHostKey(const publish::PublishSettings &settings, const QString &fingerprint) override
    {
        return publish::acceptHostKey(settings, fingerprint);
    }
};

class QtPublishQuestions final : public PublishQuestions {
public:
    std::optional<SiteChoice> editSettings(QWidget *owner, const publish::PublishSettings &current,
                                           const QString &password) override
    {
        // Nothing is returned unless the dialog is accepted.
        PublishSettingsDialog dialog(current, password, owner);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return SiteChoice{dialog.settings(), dialog.password()};
    }

    QString askPassword(QWidget *owner, const publish::PublishSettings &settings, const QString &why) override
    {
        QString text = QStringLiteral("%1 のユーザー %2 のパスワードを入れて下さい。").arg(settings.host, settings.user);
        // The reason, as given when a login was refused, goes above the usual request.
        if (!why.isEmpty())
            text = why + QLatin1Char('\n') + text;
        bool ok = false;
        const QString typed = QInputDialog::getText(owner, QStringLiteral("パスワード"), text, QLineEdit::Password, QString(), &ok);
        // Cancel gives a null string. OK gives a non-null string even when the field is empty, so
        // callers can tell the two apart with isNull.
        return ok ? (typed.isNull() ? QStringLiteral("") : typed) : QString();
    }

    bool trustHostKey(QWidget *owner, const publish::PublishSettings &settings, const QString &fingerprint) override
    {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("サーバーの鍵の確認"),
                        QStringLiteral("サーバー %1 に初めて接続します。サーバーの鍵の指紋は次のとおりです。\n\n%2\n\n"
                                       "サーバーの管理者が知らせている指紋と同じときだけ「はい」を押して下さい。"
                                       "この鍵を信頼して接続しますか？")
                            .arg(settings.host, fingerprint),
                        QMessageBox::Yes | QMessageBox::No, owner);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        box.setDefaultButton(QMessageBox::No); // trusting a key must be a deliberate choice
        box.setEscapeButton(QMessageBox::No);
        // The text is selectable, so the fingerprint can be copied and compared.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        return box.exec() == QMessageBox::Yes;
    }

    void showFailure(QWidget *owner, const QString &message) override { systemDialogs().showError(owner, message); }

    bool offerUtf8Page(QWidget *owner, const QString &message) override
    {
        return systemDialogs().askYesNo(owner, message);
    }

    void showPublished(QWidget *owner, const QString &message, const QUrl &address) override
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("公開"), message, QMessageBox::NoButton, owner);
        // The browser button appears only with an address; a skipped check passes an empty one.
        QPushButton *open = address.isEmpty() ? nullptr : box.addButton(QStringLiteral("ブラウザで開く"), QMessageBox::AcceptRole);
        QPushButton *close = box.addButton(QStringLiteral("閉じる"), QMessageBox::RejectRole);
        // Enter opens the page when it can, otherwise it closes the box.
        box.setDefaultButton(open ? open : close);
        box.setEscapeButton(close);
        box.exec();
        if (open && box.clickedButton() == open)
            openInBrowserOrTell(owner, address);
    }
};

// Null means that the real implementation is used.
PublishBackend *installedBackend = nullptr;
PublishQuestions *installedQuestions = nullptr;

} // namespace

PublishBackend &publishBackend()
{
    // The real backend is made on first use and lives until the program ends.
    static RealPublishBackend real;
    return installedBackend ? *installedBackend : real;
}

PublishQuestions &publishQuestions()
{
    static QtPublishQuestions real;
    return installedQuestions ? *installedQuestions : real;
}

// The earlier pair is saved, so that leaving nested scopes restores each level in turn.
ScopedPublishSeams::ScopedPublishSeams(PublishBackend *backend, PublishQuestions *questions)
    : m_backend(installedBackend)
    , m_questions(installedQuestions)
{
    installedBackend = backend;
    installedQuestions = questions;
}

ScopedPublishSeams::~ScopedPublishSeams()
{
    // Restores whatever was installed before, which is null when nothing was.
    installedBackend = m_backend;
    installedQuestions = m_questions;
}

} // namespace tolva
