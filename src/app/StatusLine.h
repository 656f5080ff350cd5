#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

namespace tolva {

// The face of the window's fixed-size captions and its status line: 9 points whatever the desktop's
// font, which the fixed layout has no room for.
QFont captionFont();

// The one-line status area docked under the surface: cleared and printed into by the strips;
// what is printed stays until the next clear.
class StatusLine : public QWidget {
    Q_OBJECT

public:
    explicit StatusLine(QWidget *parent = nullptr);

    void clear();
    void print(const QString &text);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void shown();

    QString m_text;
};

} // namespace tolva
