#pragma once

#include "publish/PublishSettings.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tolva {

// 公開の設定: where the page goes (protocol, server, port, user, password, SSH key, folder), its
// name there, its page type and the address visitors see it at. The port follows the protocol
// unless the user changed it; choosing plain FTP warns once that it sends the password readable.
// OK checks that a publish can be tried with what is filled in.
class PublishSettingsDialog : public QDialog {
    Q_OBJECT

public:
    PublishSettingsDialog(const publish::PublishSettings &settings, const QString &password, QWidget *parent = nullptr);

    publish::PublishSettings settings() const;
    QString password() const;

    // What is missing for a publish, empty when nothing is.
    QString missingText() const;

    void accept() override;

    QComboBox *protocolBox;
    QLineEdit *hostEdit;
    QSpinBox *portBox;
    QLineEdit *userEdit;
    QLineEdit *passwordEdit;
    QComboBox *keyBox;
    QLineEdit *folderEdit;
    QLineEdit *nameEdit;
    QComboBox *typeBox;
    QLineEdit *addressEdit;
    QLabel *ftpNote;
    QLabel *problemLabel;

private:
    void buildFields();
    void fillKeys(const QString &chosen);
    void protocolChosen(int index);
    void keyChosen(int index);
    void showFieldsFor(publish::PublishProtocol protocol);
    publish::PublishProtocol protocol() const;

    QLabel *m_folderLabel = nullptr;
    publish::PublishProtocol m_shown;
    int m_lastKeyIndex = 0;
    bool m_ftpWarned = false;
};

} // namespace tolva
