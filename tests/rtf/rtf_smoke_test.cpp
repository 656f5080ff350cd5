/*
 * Reads a two-paragraph RTF string and checks \par becomes a newline.
 */
#include "editor/rtf/Rtf.h"
#include <QTextDocument>
#include <gtest/gtest.h>
TEST(Smoke, Reads) {
    QTextDocument d;
    ASSERT_TRUE(tolva::rtf::read("{\\rtf1 Hello\\par World}", &d));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("Hello\nWorld"));
}
