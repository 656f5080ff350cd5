#pragma once

#include "app/StripTable.h"
#include "document/Document.h"
#include "editor/EditorHost.h"

#include <QLabel>
#include <QLine>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace tolva {

class RecoveryKeeper;
class RichTextBox;
class StatusLine;
class ToolStrip;

// The main window: strips, size label, the surface and the status line, and the document.
class frmMain : public QWidget, public EditorHost {
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    static constexpr int kStatusHeight = 17;
    static constexpr QSize kRestoredSize{427, 253};

    HelpTable HelpText;

    RichTextBox *txtMain;
    StatusLine *StatusBar;
    QLabel *Label1;
    QLabel *lblFontSize;
    ToolStrip *mainTB;
    ToolStrip *fontTB;
    ToolStrip *pageTB;
    ToolStrip *fontsizeTB;
    ToolStrip *divTB;
    ToolStrip *otherTB;
    ToolStrip *linkTB;

    // Etched separators: Line1..Line10, a grey line and a white one over it in each pair, one pair
    // for each groove of the strip layout.
    struct SeparatorLine {
        QLine line;
        QColor color;
        int width;
    };
    std::vector<SeparatorLine> Lines;

    ToolStrip *strip(Strip which) const;

    // Help text on a pointer move, the command on a press; what the strips' handlers do.
    void stripMouseMove(Strip strip, int buttonIndex);
    void stripMouseDown(Strip strip, int buttonIndex);
    // The right mouse button or Shift+click on a button.
    void stripAlternateDown(Strip strip, int buttonIndex);

    void RefreshSizeLabel();

    // EditorHost. The document holds DocPath, BaseFontSize, PageTitle and BackColor.
    RichTextBox &surface() override;
    document::Document &document() override;
    void setCaption(const QString &caption) override;
    void setSizeLabel(const QString &text) override;
    void announce(const QString &text) override;
    QWidget *dialogOwner() override;
    void showStatus(const QString &text) override;
    void aboutToDropDocument() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Resize();
    void createStrips();
    void createLabels();

    std::array<ToolStrip *, kStripCount> m_strips{};
    // Destroyed before the window's children: the surface then shows an empty one of its own.
    document::Document m_document;
    // Nothing is lost on New, Open, the close or an unclean end (see RecoveryKeeper).
    std::unique_ptr<RecoveryKeeper> m_keeper;
};

} // namespace tolva
