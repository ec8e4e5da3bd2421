#pragma once
// A window made by the creation sequence, with its settings in a folder of its own, a screen of a
// known size, and the sounds and boxes recorded. On a real X server with a window manager the frame
// and the window's size are the window manager's, and are waited for.
#include "settings/Settings.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/LanguageTexts.h"
#include "platform/Locale.h"
#include "platform/RecordingMessageBox.h"
#include "platform/RecordingSound.h"
#include "support/SimulationState.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pendrava::testing {

class FormMainFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSimulationState();
        DecimalSeparator = '.';
        Language = 0;
        ASSERT_TRUE(folder.isValid());
        qputenv("APPDATA", folder.path().toUtf8());
        previousWorkArea = SetWorkAreaSource([] { return QSize(1920, 1080); });
    }

    void TearDown() override
    {
        form.reset();
        SetWorkAreaSource(previousWorkArea);
        qunsetenv("APPDATA");
        DecimalSeparator = '.';
        Language = 0;
    }

    // The settings file the window will use, written before it is created.
    void WriteSettingsFile(const QByteArray& content)
    {
        const std::string path = SettingsFileLocation(QCoreApplication::applicationFilePath().toStdString(),
                                                      folder.path().toStdString(), "", "");
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray ReadSettingsFile() const
    {
        QFile file(QString::fromStdString(SettingsFilePath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A real X server with a window manager: the frame, the maximised state and the placement are
    // the window manager's.
    static bool UnderWindowManager()
    {
        return QGuiApplication::platformName() == QLatin1String("xcb") &&
               QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-m")}) == 0;
    }

    // The frame the platform puts around a window, as a probe window measures it.
    static QSize FrameSize()
    {
        QWidget probe;
        probe.resize(300, 200);
        probe.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&probe, 10000));
        // A window manager names the frame once the window is mapped.
        if (UnderWindowManager()) {
            EXPECT_TRUE(QTest::qWaitFor([&probe] { return probe.frameGeometry() != probe.geometry(); }, 10000));
        }
        return probe.frameGeometry().size() - probe.size();
    }

    // The design size: the stored placement gives the client area 812 x 626.
    void CreateAtDesignSize()
    {
        const QSize outer = QSize(812, 626) + FrameSize();
        WriteSettingsFile(QStringLiteral("[FormMain]\r\nFormMainLeft=10\r\nFormMainTop=20\r\nFormMainWidth=%1\r\n"
                                         "FormMainHeight=%2\r\n")
                              .arg(outer.width())
                              .arg(outer.height())
                              .toUtf8());
        Create();
        // A window manager may confirm the size after the window has shown.
        EXPECT_TRUE(QTest::qWaitFor([this] { return form->size() == QSize(812, 626); }, 10000)) << form->width();
    }

    void Create()
    {
        form.reset(CreateFormMain());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 10000));
        sound.Clear();
    }

    // The window's feature of that type beside the graph (the playback, the read-out cursor, the zoom,
    // the sound).
    template <class Feature>
    Feature& GraphFeature()
    {
        auto* feature = form->ImageGraph.findChild<Feature*>();
        EXPECT_NE(feature, nullptr);
        return *feature;
    }

    // The graph's bitmap: the static picture, which the copy uses.
    QImage StaticPicture() const { return form->ImageGraph.Bitmap.convertToFormat(QImage::Format_RGB32); }

    void KeyOnGraph(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&form->ImageGraph, static_cast<Qt::Key>(key), modifiers);
    }

    // Types into a field, the whole text replaced, and presses Enter: the calculation runs at once.
    void EnterInto(ParameterEdit& edit, const QString& text)
    {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
    }

    QTemporaryDir folder;
    WorkAreaSource previousWorkArea;
    RecordingSoundSink sound;
    RecordingMessageBox boxes;
    std::unique_ptr<TFormMain> form;
};

} // namespace pendrava::testing
