#pragma once

// The page check's window (ページの点検): the findings of html::checkPage as a list, each one
// taking the user to its place in the text (Enter, a double click or 文章の場所へ) and, where one
// press puts it right, a button for that. Nothing changes without a press. It stays open beside
// the main window while the user works; もう一度点検 checks the page again.
//
// Before publishing it is asked modally instead, with 公開する and 公開をやめる.

#include "app/PageCheckFixes.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace tolva {

class EditorHost;

class PageCheckWindow : public QDialog {
    Q_OBJECT

public:
    enum class Use { Beside, BeforePublishing };

    PageCheckWindow(EditorHost &host, Use use, QWidget *parent);

    // Checks the page again and lists what was found, keeping the current row where it can.
    void recheck();
    // The findings listed (empty when the page is fine).
    const std::vector<PlacedFinding> &findings() const { return m_findings; }
    QListWidget *list() const { return m_list; }
    QPushButton *fixButton() const { return m_fix; }
    QPushButton *againButton() const { return m_again; }
    QPushButton *goButton() const { return m_go; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void go();
    void fix();
    void currentChanged();
    const PlacedFinding *current() const;

    EditorHost &m_host;
    Use m_use;
    QLabel *m_summary;
    QListWidget *m_list;
    QPushButton *m_go;
    QPushButton *m_fix;
    QPushButton *m_again;
    std::vector<PlacedFinding> m_findings;
    html::PictureWeights m_weights; // of this document's pictures, so that a check again is quick
};

// The strip's command: shows the page check beside the main window (one window: a second press
// brings it to the front, checked again).
void showPageCheck(EditorHost &host);

// Checks the page before it is published: true at once when nothing is found; otherwise the
// findings are listed and true means the user chose to publish all the same.
bool pageCheckAllowsPublishing(EditorHost &host);

} // namespace tolva
