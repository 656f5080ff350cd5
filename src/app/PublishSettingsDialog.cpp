/*
 * Shows a site's publish settings in a form, lets the user edit them and returns them through
 * settings() and password() once OK gets an empty missingText(). The constructor builds the
 * widgets and fills them from the given settings. Only then does it connect the protocol and key
 * boxes, so the filling runs no handler. m_shown holds the protocol the fields are laid out for:
 * protocolChosen compares it with the new choice to decide whether the port follows, and
 * showFieldsFor updates it. The key box lists the SSH keys it finds plus a last item that opens a
 * file chooser and rebuilds the list with the picked file.
 */
#include "app/PublishSettingsDialog.h"

#include "sysdialogs/SystemDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace tolva {

using publish::PublishProtocol;
using publish::PublishSettings;

namespace {

// Item data role that flags the key box's last entry, the one that opens the file chooser; that
// entry carries no path as its item data.
constexpr int kOtherKeyRole = Qt::UserRole + 1;

QString protocolTitle(PublishProtocol protocol)
{
    switch (protocol) {
    case PublishProtocol::Sftp: return QStringLiteral("SFTP（おすすめ）");
    case PublishProtocol::Ftps: return QStringLiteral("FTPS（暗号化された FTP）");
    case PublishProtocol::Ftp: return QStringLiteral("FTP（暗号化されません）");
    case PublishProtocol::Folder: return QStringLiteral("このコンピューターのフォルダ");
    }
    return {};
}

QString ftpWarning()
{
    return QStringLiteral("FTP はパスワードもページも暗号化せずに送ります。\n"
                          "途中の経路で誰にでもパスワードを読み取られるおそれがあります。\n"
                          "サーバーが対応していれば SFTP か FTPS を選んで下さい。");
}

bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace

PublishSettingsDialog::PublishSettingsDialog(const PublishSettings &settings, const QString &password, QWidget *parent)
    : QDialog(parent)
    , m_shown(settings.protocol)
{
    setWindowTitle(QStringLiteral("公開の設定"));
    buildFields();

    // buildFields adds the protocol items in the enum's order, so the enum value is the index here
    // and in protocol(). Reordering either side breaks both.
    protocolBox->setCurrentIndex(int(settings.protocol));
    hostEdit->setText(settings.host);
    // A stored port of zero or less counts as none chosen, and the protocol's default is shown
    // instead.
    portBox->setValue(settings.port > 0 ? settings.port : publish::defaultPort(settings.protocol));
    userEdit->setText(settings.user);
    passwordEdit->setText(password);
    fillKeys(settings.keyPath);
    folderEdit->setText(settings.folder);
    nameEdit->setText(settings.name);
    // Index 0 is UTF-8 and index 1 is Shift_JIS, the same mapping settings() reads back.
    typeBox->setCurrentIndex(settings.type == html::PageType::Utf8 ? 0 : 1);
    addressEdit->setText(settings.address);
    showFieldsFor(settings.protocol);

    // Connected after filling, so that the stored protocol neither moves the port nor warns.
    connect(protocolBox, &QComboBox::currentIndexChanged, this, &PublishSettingsDialog::protocolChosen);
    // activated fires only for the user's choice, so fillKeys clearing and reselecting the box
    // never calls keyChosen.
    connect(keyBox, &QComboBox::activated, this, &PublishSettingsDialog::keyChosen);
}

void PublishSettingsDialog::buildFields()
{
    protocolBox = new QComboBox(this);
    for (PublishProtocol p : {PublishProtocol::Sftp, PublishProtocol::Ftps, PublishProtocol::Ftp, PublishProtocol::Folder})
        protocolBox->addItem(protocolTitle(p));
    ftpNote = new QLabel(QStringLiteral("注意: FTP ではパスワードが暗号化されずに送られます。"), this);
    ftpNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    ftpNote->setWordWrap(true);
    hostEdit = new QLineEdit(this);
    hostEdit->setPlaceholderText(QStringLiteral("例: example.jp"));
    portBox = new QSpinBox(this);
    // The box cannot hold zero, which is why the constructor swaps a stored zero for the default.
    portBox->setRange(1, 65535);
    userEdit = new QLineEdit(this);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setEchoMode(QLineEdit::Password);
    keyBox = new QComboBox(this);
    folderEdit = new QLineEdit(this);
    nameEdit = new QLineEdit(this);
    nameEdit->setPlaceholderText(QStringLiteral("index.html"));
    typeBox = new QComboBox(this);
    typeBox->addItem(QStringLiteral("UTF-8（おすすめ）"));
    typeBox->addItem(QStringLiteral("Shift_JIS（古いサーバー向け）"));
    addressEdit = new QLineEdit(this);
    addressEdit->setPlaceholderText(QStringLiteral("例: https://example.jp/~hanako/"));
    problemLabel = new QLabel(this);
    problemLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
    problemLabel->setWordWrap(true);
    problemLabel->hide();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("プロトコル(&P):"), protocolBox);
    form->addRow(QString(), ftpNote);
    form->addRow(QStringLiteral("サーバー(&S):"), hostEdit);
    form->addRow(QStringLiteral("ポート(&O):"), portBox);
    form->addRow(QStringLiteral("ユーザー名(&U):"), userEdit);
    form->addRow(QStringLiteral("パスワード(&W):"), passwordEdit);
    form->addRow(QStringLiteral("SSH の鍵(&K):"), keyBox);
    m_folderLabel = new QLabel(this);
    m_folderLabel->setBuddy(folderEdit);
    form->addRow(m_folderLabel, folderEdit);
    form->addRow(QStringLiteral("ページのファイル名(&N):"), nameEdit);
    form->addRow(QStringLiteral("文字コード(&T):"), typeBox);
    form->addRow(QStringLiteral("ページのアドレス(&A):"), addressEdit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problemLabel);
    layout->addWidget(buttons);

    // Tab order runs down the form and ends at the buttons; problemLabel takes no focus.
    QWidget *order[] = {protocolBox, hostEdit, portBox, userEdit, passwordEdit, keyBox,
                        folderEdit, nameEdit, typeBox, addressEdit, buttons};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    protocolBox->setFocus();
}

// Rebuilds the key list: an automatic entry with empty data, then id_ed25519 and id_rsa from
// ~/.ssh when they are files, then chosen if it is not already listed, then the file-chooser
// entry. For example, chosen "/k/site" with only id_rsa present gives automatic, id_rsa, /k/site,
// other, and selects index 2.
void PublishSettingsDialog::fillKeys(const QString &chosen)
{
    keyBox->clear();
    keyBox->addItem(QStringLiteral("自動（~/.ssh の id_ed25519・id_rsa か SSH エージェント）"), QString());
    QStringList keys;
    for (const QString &name : {QStringLiteral("id_ed25519"), QStringLiteral("id_rsa")}) {
        const QString path = QDir::homePath() + QStringLiteral("/.ssh/") + name;
        if (QFileInfo(path).isFile())
            keys << path;
    }
    if (!chosen.isEmpty() && !keys.contains(chosen))
        keys << chosen;
    for (const QString &path : keys)
        keyBox->addItem(QDir::toNativeSeparators(path), path);
    keyBox->addItem(QStringLiteral("ほかの鍵ファイルを選ぶ..."));
    keyBox->setItemData(keyBox->count() - 1, true, kOtherKeyRole);
    // An empty choice means automatic, and a path findData cannot match also falls back to
    // automatic.
    const int index = chosen.isEmpty() ? 0 : keyBox->findData(chosen);
    keyBox->setCurrentIndex(index < 0 ? 0 : index);
    // Remembered so that cancelling the file chooser can put the selection back.
    m_lastKeyIndex = keyBox->currentIndex();
}

void PublishSettingsDialog::keyChosen(int index)
{
    // An ordinary entry is only remembered; only the flagged last entry opens the chooser.
    if (!keyBox->itemData(index, kOtherKeyRole).toBool()) {
        m_lastKeyIndex = index;
        return;
    }
    const QString path = systemDialogs().openFileName(this, QStringLiteral("SSH の秘密鍵") + QChar(0) + QStringLiteral("*"),
                                                      QDir::homePath() + QStringLiteral("/.ssh"), QString());
    // Cancelled: the chooser entry has no item data, so leaving it selected would make settings()
    // read an empty key path.
    if (path.isEmpty()) {
        keyBox->setCurrentIndex(m_lastKeyIndex);
        return;
    }
    // The picked file joins the list and is selected; fillKeys moves m_lastKeyIndex to it.
    fillKeys(path);
}

PublishProtocol PublishSettingsDialog::protocol() const
{
    return PublishProtocol(protocolBox->currentIndex());
}

void PublishSettingsDialog::protocolChosen(int)
{
    // Example: coming from SFTP with the port still at SFTP's default, choosing FTPS sets FTPS's
    // default, while a typed 2222 stays 2222. Coming from Folder, whose port box was disabled, the
    // new default is always set.
    const PublishProtocol chosen = protocol();
    // A port the user typed stays; one that was the old protocol's own follows the new one.
    if (m_shown == PublishProtocol::Folder || portBox->value() == publish::defaultPort(m_shown))
        portBox->setValue(publish::defaultPort(chosen));
    // Must run after the port check, because it overwrites m_shown, the old protocol that check
    // compares against.
    showFieldsFor(chosen);
    // m_ftpWarned limits the message box to the first switch to FTP in this dialog; ftpNote still
    // shows every time FTP is chosen.
    if (chosen == PublishProtocol::Ftp && !m_ftpWarned) {
        m_ftpWarned = true;
        QMessageBox::warning(this, windowTitle(), ftpWarning());
    }
}

void PublishSettingsDialog::showFieldsFor(PublishProtocol chosen)
{
    m_shown = chosen;
    // For a folder the server fields are disabled but keep their text; settings() and password()
    // then drop the port and the password.
    const bool remote = chosen != PublishProtocol::Folder;
    for (QWidget *field : {static_cast<QWidget *>(hostEdit), static_cast<QWidget *>(portBox),
                           static_cast<QWidget *>(userEdit), static_cast<QWidget *>(passwordEdit)})
        field->setEnabled(remote);
    keyBox->setEnabled(chosen == PublishProtocol::Sftp);
    ftpNote->setVisible(chosen == PublishProtocol::Ftp);
    passwordEdit->setPlaceholderText(chosen == PublishProtocol::Sftp ? QStringLiteral("SSH の鍵を使うときは空のまま")
                                                                     : QString());
    m_folderLabel->setText(remote ? QStringLiteral("サーバーのフォルダ(&F):") : QStringLiteral("公開先のフォルダ(&F):"));
    folderEdit->setPlaceholderText(remote ? QStringLiteral("例: public_html") : QStringLiteral("例: /home/hanako/Sync/site"));
}

PublishSettings PublishSettingsDialog::settings() const
{
    PublishSettings s;
    s.protocol = protocol();
    s.host = hostEdit->text().trimmed();
    // A folder always gets the protocol's default port, whatever the disabled box shows.
    s.port = s.protocol == PublishProtocol::Folder ? publish::defaultPort(s.protocol) : portBox->value();
    s.user = userEdit->text().trimmed();
    s.folder = folderEdit->text().trimmed();
    s.name = nameEdit->text().trimmed();
    s.address = addressEdit->text().trimmed();
    s.type = typeBox->currentIndex() == 0 ? html::PageType::Utf8 : html::PageType::ShiftJis;
    // The key box's item data is the path, with empty meaning automatic; it is cleared for every
    // protocol except SFTP.
    s.keyPath = s.protocol == PublishProtocol::Sftp ? keyBox->currentData().toString() : QString();
    return s;
}

QString PublishSettingsDialog::password() const
{
    // Returns a null text for a folder, since nothing logs in there.
    return protocol() == PublishProtocol::Folder ? QString() : passwordEdit->text();
}

// Returns the message of the first problem, checked in this order: server and user for a remote
// protocol, or the folder for a local one; then a name containing a slash or backslash; then a
// filled-in address that is not a web address. publish::isComplete is the last catch-all.
QString PublishSettingsDialog::missingText() const
{
    const PublishSettings s = settings();
    if (s.protocol != PublishProtocol::Folder) {
        if (s.host.isEmpty())
            return QStringLiteral("サーバーの名前を入れて下さい。");
        if (s.user.isEmpty())
            return QStringLiteral("ユーザー名を入れて下さい。");
    } else if (s.folder.isEmpty()) {
        return QStringLiteral("公開先のフォルダを入れて下さい。");
    }
    if (s.name.contains(QLatin1Char('/')) || s.name.contains(QLatin1Char('\\')))
        return QStringLiteral("ページのファイル名にフォルダは入れられません。");
    // An empty address is allowed; only a filled-in one must pass isWebAddress.
    if (!s.address.isEmpty() && !isWebAddress(s.address))
        return QStringLiteral("ページのアドレスは http:// か https:// で始めて下さい。");
    if (!publish::isComplete(s))
        return QStringLiteral("公開に必要な項目が足りません。");
    return {};
}

// When there is a problem, the dialog stays open, shows the message below the form and moves
// focus.
void PublishSettingsDialog::accept()
{
    const QString missing = missingText();
    if (missing.isEmpty()) {
        QDialog::accept();
        return;
    }
    problemLabel->setText(missing);
    problemLabel->show();
    const PublishSettings s = settings();
    // Picks the field with tests in missingText's order. A folder publish always lands on
    // folderEdit, and anything the earlier tests miss lands on nameEdit, so a new check in
    // missingText needs a matching branch here.
    QLineEdit *field = s.protocol == PublishProtocol::Folder ? folderEdit
                       : s.host.isEmpty()                      ? hostEdit
                       : s.user.isEmpty()                      ? userEdit
                       : !s.address.isEmpty() && !isWebAddress(s.address) ? addressEdit
                                                                             : nameEdit;
    field->setFocus();
}

} // namespace tolva
