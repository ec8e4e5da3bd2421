// A parameter field's accessible node answers as Qt's own line edit node does, but reports its text as
// one attribute run, so that a screen reader that walks the runs (Orca, before it speaks the line of a
// focused entry) reads the value to its last character, with the text selected as on focus or not.
#include "mainwindow/Accessibility.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ParameterEditAccessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pendrava {
namespace {

QAccessibleInterface* Interface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// What Orca 43 speaks as the current line of a focused entry (default.py getTextLineAtCaret, then
// speech_generator.py _generateCurrentLineText and script_utilities.py splitSubstringByLanguage): the
// line at the caret, or at the last character when the caret is at the end, cut to the attribute runs
// found by walking getAttributeRun from the line's start.
QString OrcaCurrentLine(QAccessibleTextInterface& text)
{
    const int count = text.characterCount();
    if (count == 0)
        return QString();
    const int caret = std::max(0, text.cursorPosition());
    const int target = caret == count ? count - 1 : caret;
    int lineStart = target, lineEnd = target;
    const QString line = count == 1 ? text.text(target, target + 1)
                                    : text.textAtOffset(target, QAccessible::LineBoundary, &lineStart, &lineEnd);
    if (count == 1)
        lineStart = target;
    const int end = lineStart + static_cast<int>(line.size());
    // getAllTextAttributesForObject: one range per run, the next run asked for at its end.
    std::vector<std::pair<int, int>> runs;
    for (int offset = lineStart; offset < end;) {
        int start = 0, stop = 0;
        text.attributes(offset, &start, &stop);
        runs.emplace_back(std::max(start, offset), stop);
        offset = std::max(stop, offset + 1);
    }
    // getLanguageAndDialectFromTextAttributes joins runs of one language (here: none) into one;
    // splitSubstringByLanguage speaks the line cut to it, nothing where the run is empty.
    if (runs.empty())
        return QString();
    const int runStart = runs.front().first, runEnd = runs.back().second;
    if (lineStart >= runEnd || end <= runStart)
        return QString();
    return text.text(std::max(lineStart, runStart), std::min(end, runEnd));
}

class ParameterEditAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override { InstallAccessibleInterfaces(); }

    QWidget window;
};

TEST_F(ParameterEditAccessibleTest, AFieldIsAnEditableTextOfItsOwnKind)
{
    ParameterEdit edit(&window);
    QLineEdit plain(&window);
    ASSERT_NE(dynamic_cast<ParameterEditAccessible*>(Interface(&edit)), nullptr);
    EXPECT_EQ(dynamic_cast<ParameterEditAccessible*>(Interface(&plain)), nullptr) << "another line edit keeps Qt's";
    EXPECT_EQ(Interface(&edit)->role(), QAccessible::EditableText);
    EXPECT_NE(Interface(&edit)->textInterface(), nullptr);
    EXPECT_NE(Interface(&edit)->editableTextInterface(), nullptr);
}

// The values as the fields show them, selected as Tab leaves them, or with the caret at the end or the
// start; Orca makes of Qt's own node for the same line edit each value without its last character, and
// nothing of a single one.
TEST_F(ParameterEditAccessibleTest, OrcaReadsTheWholeValueWhereQtsNodeLosesTheLastCharacter)
{
    ParameterEdit edit(&window);
    QLineEdit plain(&window); // Qt's own node, for the same text and caret
    QAccessibleTextInterface* ours = Interface(&edit)->textInterface();
    QAccessibleTextInterface* qts = Interface(&plain)->textInterface();
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(qts, nullptr);
    enum class Caret { SelectedAll, AtEnd, AtStart };
    const struct {
        const char* value;
        Caret caret;
        const char* qtReads; // what Orca makes of Qt's node
    } cases[] = {
        {"0.01", Caret::SelectedAll, "0.0"},
        {"0.0001", Caret::SelectedAll, "0.000"},
        {"10.00", Caret::SelectedAll, "10.0"},
        {"0,01", Caret::SelectedAll, "0,0"},
        {"0.01", Caret::AtEnd, "0.0"},
        {"10,00", Caret::AtStart, "10,0"},
        {"7", Caret::AtEnd, ""},
        {"-1.5E-3", Caret::AtStart, "-1.5E-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        for (QLineEdit* field : {static_cast<QLineEdit*>(&edit), &plain}) {
            field->setText(QString::fromUtf8(c.value));
            if (c.caret == Caret::SelectedAll)
                field->selectAll();
            else
                field->setCursorPosition(c.caret == Caret::AtEnd ? static_cast<int>(field->text().size()) : 0);
        }
        EXPECT_EQ(OrcaCurrentLine(*ours), QString::fromUtf8(c.value));
        EXPECT_EQ(OrcaCurrentLine(*qts), QString::fromUtf8(c.qtReads)) << "Qt's node has changed";
        // Selected as on focus: one selection over the whole value, the caret at its end.
        int start = -1, end = -1;
        ours->selection(0, &start, &end);
        if (c.caret == Caret::SelectedAll) {
            EXPECT_EQ(ours->selectionCount(), 1);
            EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, ours->characterCount()));
        } else {
            EXPECT_EQ(ours->selectionCount(), 0);
        }
    }
}

// The run at each offset, the end of the text included, and past it.
TEST_F(ParameterEditAccessibleTest, TheWholeTextIsOneRunWithoutAttributes)
{
    ParameterEdit edit(&window);
    QAccessibleTextInterface* text = Interface(&edit)->textInterface();
    ASSERT_NE(text, nullptr);
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        edit.setText(QStringLiteral("0.0001"));
        if (selected)
            edit.selectAll();
        else
            edit.deselect();
        for (int offset = 0; offset <= 6; ++offset) {
            int start = -1, end = -1;
            EXPECT_EQ(text->attributes(offset, &start, &end), QString());
            EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 6)) << "at " << offset;
        }
        int start = 0, end = 0;
        text->attributes(7, &start, &end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(7, 7)) << "past the end: no run, as Qt answers";
    }
    edit.setText(QString());
    int start = -1, end = -1;
    text->attributes(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 0)) << "an empty field";
}

// Every other answer is Qt's: the field's node is compared with Qt's own for a plain line edit of the
// same text, font and size, its text selected or not.
TEST_F(ParameterEditAccessibleTest, EveryOtherAnswerIsQts)
{
    ParameterEdit edit(&window);
    QLineEdit plain(&window);
    for (QLineEdit* field : {static_cast<QLineEdit*>(&edit), &plain}) {
        field->setGeometry(10, 20, 92, 24);
        field->setAccessibleName(QStringLiteral("Time interval Δt, s"));
        field->setAccessibleDescription(QStringLiteral("Time interval"));
    }
    QAccessibleInterface* ours = Interface(&edit);
    QAccessibleInterface* qts = Interface(&plain);
    const auto relative = [](QLineEdit& field, QRect rect) {
        return rect.isNull() ? rect : rect.translated(-field.mapToGlobal(QPoint(0, 0)));
    };
    const QAccessible::TextBoundaryType boundaries[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                        QAccessible::LineBoundary, QAccessible::ParagraphBoundary,
                                                        QAccessible::NoBoundary};
    for (const char* value : {"0.01", "10.00", "1,5E-3", ""}) {
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::string(value) + (selected ? ", selected" : ", not selected"));
            for (QLineEdit* field : {static_cast<QLineEdit*>(&edit), &plain}) {
                field->setText(QString::fromUtf8(value));
                if (selected)
                    field->selectAll();
                else
                    field->setCursorPosition(1);
            }
            for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                EXPECT_EQ(ours->text(t), qts->text(t)) << t;
            EXPECT_EQ(ours->role(), qts->role());
            EXPECT_EQ(ours->state(), qts->state());
            EXPECT_EQ(ours->parent(), qts->parent());
            EXPECT_EQ(ours->childCount(), qts->childCount());
            EXPECT_EQ(ours->actionInterface()->actionNames(), qts->actionInterface()->actionNames());
            EXPECT_EQ(ours->relations(), qts->relations());
            QAccessibleTextInterface* a = ours->textInterface();
            QAccessibleTextInterface* b = qts->textInterface();
            EXPECT_EQ(a->characterCount(), b->characterCount());
            EXPECT_EQ(a->cursorPosition(), b->cursorPosition());
            EXPECT_EQ(a->selectionCount(), b->selectionCount());
            int as = 0, ae = 0, bs = 0, be = 0;
            a->selection(0, &as, &ae);
            b->selection(0, &bs, &be);
            EXPECT_EQ(std::make_pair(as, ae), std::make_pair(bs, be));
            EXPECT_EQ(a->text(0, a->characterCount()), b->text(0, b->characterCount()));
            const int count = a->characterCount();
            for (int offset = -2; offset <= count; ++offset) {
                if (offset == -1)
                    continue;
                SCOPED_TRACE(offset);
                EXPECT_EQ(relative(edit, a->characterRect(offset)), relative(plain, b->characterRect(offset)));
                for (const QAccessible::TextBoundaryType boundary : boundaries) {
                    // Qt's own node never answers at the end of the text by word (it loops there), and
                    // readers do not ask it: the caret's offset, -2, is the end when all is selected.
                    const int at = offset == -2 ? a->cursorPosition() : offset;
                    if (at == count && boundary == QAccessible::WordBoundary)
                        continue;
                    int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
                    EXPECT_EQ(a->textAtOffset(offset, boundary, &s1, &e1), b->textAtOffset(offset, boundary, &s2, &e2));
                    EXPECT_EQ(std::make_pair(s1, e1), std::make_pair(s2, e2));
                    EXPECT_EQ(a->textBeforeOffset(offset, boundary, &s1, &e1),
                              b->textBeforeOffset(offset, boundary, &s2, &e2));
                    EXPECT_EQ(std::make_pair(s1, e1), std::make_pair(s2, e2));
                    EXPECT_EQ(a->textAfterOffset(offset, boundary, &s1, &e1),
                              b->textAfterOffset(offset, boundary, &s2, &e2));
                    EXPECT_EQ(std::make_pair(s1, e1), std::make_pair(s2, e2));
                }
            }
            const QPoint inside = edit.mapToGlobal(QPoint(20, 10));
            EXPECT_EQ(a->offsetAtPoint(inside), b->offsetAtPoint(plain.mapToGlobal(QPoint(20, 10))));
        }
    }
}

// Changing the text through the node changes the field as Qt's node does.
TEST_F(ParameterEditAccessibleTest, TheTextIsChangedAsQtsNodeChangesIt)
{
    ParameterEdit edit(&window);
    edit.setText(QStringLiteral("0.01"));
    QAccessibleInterface* iface = Interface(&edit);
    iface->editableTextInterface()->insertText(4, QStringLiteral("5"));
    EXPECT_EQ(edit.text(), QStringLiteral("0.015"));
    iface->editableTextInterface()->deleteText(0, 2);
    EXPECT_EQ(edit.text(), QStringLiteral("015"));
    iface->editableTextInterface()->replaceText(0, 1, QStringLiteral("2"));
    EXPECT_EQ(edit.text(), QStringLiteral("215"));
    iface->setText(QAccessible::Value, QStringLiteral("10.00"));
    EXPECT_EQ(edit.text(), QStringLiteral("10.00"));
    iface->textInterface()->setSelection(0, 1, 3);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("0."));
    iface->textInterface()->removeSelection(0);
    EXPECT_FALSE(edit.hasSelectedText());
    iface->textInterface()->setCursorPosition(2);
    EXPECT_EQ(edit.cursorPosition(), 2);
}

} // namespace
} // namespace pendrava
