// The guard is the application object itself, so these tests run in a program of their own whose
// application is a GuardedApplication.
#include "platform/RecordingMessageBox.h"
#include "platform/qt/Application.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace pendrava {
namespace {

const QEvent::Type ThrowStandard = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type ThrowOther = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type Count = static_cast<QEvent::Type>(QEvent::registerEventType());

class FailingReceiver : public QObject {
public:
    int counted = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == ThrowStandard)
            throw std::runtime_error("Gleitkommaüberlauf");
        if (event->type() == ThrowOther)
            throw 42;
        if (event->type() == Count) {
            ++counted;
            return true;
        }
        return QObject::event(event);
    }
};

class GuardedApplicationTest : public testing::Test {
protected:
    void SetUp() override { SetApplicationTitle("Pendrava"); }
    void TearDown() override { SetApplicationTitle(""); }
    RecordingMessageBox box;
    FailingReceiver receiver;
};

TEST_F(GuardedApplicationTest, SentEventThatThrowsIsShownAndLaterEventsArrive)
{
    QEvent throwing(ThrowStandard);
    EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &throwing));
    QEvent other(ThrowOther);
    QCoreApplication::sendEvent(&receiver, &other);
    QEvent count(Count);
    EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &count));

    const std::vector<RecordingMessageBox::Call> expected = {
        {"Gleitkommaüberlauf", "Pendrava", MB_ICONERROR},
        {"", "Pendrava", MB_ICONERROR},
    };
    EXPECT_EQ(box.calls, expected);
    EXPECT_EQ(receiver.counted, 1);
}

TEST_F(GuardedApplicationTest, EventLoopGoesOnAfterPostedEventsAndTimersThrow)
{
    QCoreApplication::postEvent(&receiver, new QEvent(ThrowStandard));
    QCoreApplication::postEvent(&receiver, new QEvent(Count));
    QTimer::singleShot(0, [] { throw std::overflow_error("Überlauf im Zeitgeber"); });
    QCoreApplication::postEvent(&receiver, new QEvent(ThrowOther));
    QCoreApplication::postEvent(&receiver, new QEvent(Count));
    // Quits only once the loop has come past everything above.
    QTimer::singleShot(50, [] { QCoreApplication::exit(3); });

    EXPECT_EQ(QCoreApplication::exec(), 3);
    EXPECT_EQ(receiver.counted, 2);
    // A zero timer may come before or after the posted events.
    std::vector<std::string> texts;
    for (const auto& call : box.calls)
        texts.push_back(call.text);
    EXPECT_THAT(texts, testing::UnorderedElementsAre("Gleitkommaüberlauf", "", "Überlauf im Zeitgeber"));
    for (const auto& call : box.calls) {
        EXPECT_EQ(call.caption, "Pendrava");
        EXPECT_EQ(call.flags, MB_ICONERROR);
    }
}

// The application names the desktop entry that the installed files are named after (a Wayland
// compositor matches windows to their menu entry by it), and every window shows the program's icon.
TEST(GuardedApplicationIdentity, NamesTheDesktopEntryAndGivesEveryWindowTheIcon)
{
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), PENDRAVA_APP_ID);

    const QIcon icon = QApplication::windowIcon();
    std::vector<int> sizes;
    for (const QSize& size : icon.availableSizes())
        sizes.push_back(size.width() == size.height() ? size.width() : -1);
    EXPECT_THAT(sizes, testing::ElementsAre(16, 32, 48, 64, 128));
    for (const int size : sizes) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // Transparent corners round the tile, an opaque middle.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
}

} // namespace
} // namespace pendrava

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    pendrava::GuardedApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
