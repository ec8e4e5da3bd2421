// The parameter fields' key filter on arbitrary typing, with a real parameter field taking what the
// filter lets through by the field's own code the window calls (TakeFilteredKey). Of the window's key
// handler only its one line of glue is repeated here: the field is handed the key the filter returned,
// 0 for a refused key and Enter (whose recalculation is not the field's), and the window's timer, beep
// and cursor stay out. Input: one byte of flags (bit 0 a time field, bits 1-2 the locale's separator),
// one byte for the length of the starting text and its characters, which the clipboard holds too,
// then steps of three bytes: caret, selection, key. A character byte below 0xC0 picks from a list of
// interesting characters; from 0xC0 on, the next two bytes are any UTF-16 unit.
// Must hold for any input: typing never adds a character that the filter refused or a character
// other than the one it returned, never a second separator or "E", and never grows a field beyond
// 12 characters; a refused key leaves the text as it was; a paste brings no line break and never grows
// a field beyond 12 characters either.
#include "mainwindow/Controls.h"
#include "mainwindow/KeyFilter.h"

#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace pendrava;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Delete never reaches the filter; the field deletes on its own.
constexpr char16_t DeleteKey = 0xFFFF;

constexpr char16_t Interesting[] = {
    u'0',      u'1', u'5', u'9', u'.', u',', u'-', u'e', u'E',      KeyBackspace, KeyCopy, KeyPaste, KeyEnter,
    DeleteKey, u'+', u'a', u' ', 127,  24,   26,   10,   u'\u066B', u'\u0660',    u'x',    u'$',     0,
};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    char16_t Character()
    {
        const std::uint8_t b = Byte();
        if (b < 0xC0)
            return Interesting[b % std::size(Interesting)];
        const std::uint8_t low = Byte();
        return static_cast<char16_t>(low | Byte() << 8);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

ParameterEdit* field = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The offscreen platform's font warnings would only slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QApplication app(*argc, *argv);
    static ParameterEdit edit(nullptr);
    field = &edit;
    // Qt loads fonts and caches lazily: once here, not inside the first input.
    edit.setText(QStringLiteral("1.5E-3"));
    edit.setSelection(1, 2);
    edit.InsertWithinLimit(QStringLiteral("9"));
    edit.backspace();
    edit.del();
    QGuiApplication::clipboard()->setText(QStringLiteral("2"));
    edit.PasteWithinLimit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const std::uint8_t flags = in.Byte();
    const bool timeField = flags & 1;
    constexpr char16_t Separators[] = {u'.', u',', u'\u066B', u'.'};
    const char16_t separator = Separators[(flags >> 1) & 3];
    const char16_t alt = AltDecimalSeparatorFor(separator);

    // A starting text of up to 16 characters: the program's own texts may be longer than typing allows.
    QString start;
    for (int n = in.Byte() % 17; n > 0; --n)
        start.append(QChar(in.Character()));
    field->setText(start);
    QGuiApplication::clipboard()->setText(start);

    while (!in.Empty()) {
        const QString before = field->text();
        const int length = static_cast<int>(before.size());
        const int caret = in.Byte() % (length + 1);
        const int selection = in.Byte() % (length - caret + 1);
        if (selection > 0)
            field->setSelection(caret, selection);
        else
            field->setCursorPosition(caret);
        const char16_t key = in.Character();

        if (key == DeleteKey) {
            field->del();
            Check(field->text().size() <= before.size());
            continue;
        }
        const int selStart = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        const KeyDecision decision = FilterKey(before.toStdU16String(), selStart, key, timeField, separator, alt);
        // The window hands the field what the filter returned; the field does backspace itself.
        const char16_t passed = decision.verdict == KeyVerdict::Accept ? decision.key : char16_t{0};
        if (field->TakeFilteredKey(passed, QClipboard::Clipboard) == ParameterEdit::Typed::ByField &&
            passed == KeyBackspace)
            field->backspace();

        const QString after = field->text();
        if (passed == KeyPaste) {
            // The clipboard's first line, without carriage returns, as far as it fits.
            Check(after.count(u'\n') <= before.count(u'\n') && after.count(u'\r') <= before.count(u'\r'));
            Check(after.size() <= std::max<qsizetype>(before.size(), field->MaxLength));
            continue;
        }
        if (passed == 0 || passed == KeyCopy) {
            Check(after == before);
            continue;
        }
        Check(decision.key == KeyBackspace || decision.key == key || (key == alt && decision.key == separator) ||
              (key == u'e' && decision.key == u'E'));
        for (const QChar c : after) {
            if (after.count(c) > before.count(c)) {
                // The one character typed, and only one of it.
                Check(c.unicode() == decision.key && after.count(c) == before.count(c) + 1);
                Check((c >= u'0' && c <= u'9') || c == separator || c == u'-' || c == u'E');
            }
        }
        if (after.count(separator) > before.count(separator))
            Check(before.count(separator) == 0);
        if (after.count(u'E') > before.count(u'E'))
            Check(before.count(u'E') == 0);
        if (after.size() > before.size())
            Check(after.size() <= field->MaxLength);
    }
    return 0;
}
