#pragma once

#include <QString>
#include <QWidget>

namespace tolva {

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
