#pragma once

// The version window: the running version in its caption and where newer versions can be had.
// Modal; every opening builds a fresh window, so nothing typed into it survives a closing.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tolva {

class frmVersion : public QDialog {
    Q_OBJECT

public:
    // Opens the window over owner and returns when it has been closed.
    static void showModal(QWidget *owner);

    // "TOLVA BEGINNER " and the version, each number in plain decimal.
    static QString captionFor(int major, int minor, int revision);
    static QString downloadAddress();
    // What Label1 says, as plain text.
    static QString noticeText();

    explicit frmVersion(QWidget *owner = nullptr);

    void Form_Load();

    QLabel *const Label1;
    QLineEdit *const Text1;

private:
    void fitAddressToText();
};

} // namespace tolva
