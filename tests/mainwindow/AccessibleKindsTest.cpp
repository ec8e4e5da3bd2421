// The accessible interfaces go by the kind of control, not by the one window: controls made outside
// the window (a graph, law groups, a measurements panel in a plain widget) get their kinds' nodes,
// with the parents and children the window's tree gives them, and the controls of other kinds keep
// Qt's own.
#include "mainwindow/Accessibility.h"
#include "mainwindow/Controls.h"
#include "mainwindow/FormAccessible.h"
#include "mainwindow/GraphAccessible.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/LawButtonAccessible.h"
#include "mainwindow/LawGroupAccessible.h"
#include "mainwindow/MeasurementsPanel.h"
#include "mainwindow/PanelAccessible.h"
#include "simulation/ForceLaws.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace pendrava {
namespace {

QAccessibleInterface* Interface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

class AccessibleKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        Language = 0;
        InstallAccessibleInterfaces();
    }
    void TearDown() override { Language = 0; }

    // A law group of three buttons showing the laws' captions, in the window.
    void AddLawGroup(QButtonGroup& group, const std::array<ForceLaw, 3>& laws)
    {
        for (const ForceLaw& law : laws) {
            auto* button = new SpeedButton(&window);
            button->setText(QString::fromUtf8(law.caption));
            button->setCheckable(true);
            group.addButton(button, law.code);
        }
    }

    QWidget window;
};

TEST_F(AccessibleKinds, AGraphOutsideTheWindowIsAPictureInItsOwnWindow)
{
    auto* frame = new GraphPanel(&window);
    auto* image = new GraphImage(frame);
    QAccessibleInterface* iface = Interface(image);
    ASSERT_NE(dynamic_cast<GraphAccessible*>(iface), nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Graphic);
    EXPECT_EQ(iface->parent(), Interface(&window)) << "the frame is only a border";
    EXPECT_EQ(iface->childCount(), 0);
    // A plain widget is no program window: it keeps Qt's node.
    EXPECT_EQ(dynamic_cast<FormAccessible*>(Interface(&window)), nullptr);

    // A graph that is a window itself has Qt's parent, the application.
    GraphImage alone(nullptr);
    QAccessibleInterface* aloneIface = Interface(&alone);
    ASSERT_NE(dynamic_cast<GraphAccessible*>(aloneIface), nullptr);
    ASSERT_NE(aloneIface->parent(), nullptr);
    EXPECT_EQ(aloneIface->parent()->role(), QAccessible::Application);
}

TEST_F(AccessibleKinds, LawGroupsOutsideTheWindowAreNamedByTheirLaws)
{
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        Language = german ? 1 : 0;
        QButtonGroup springs, frictions; // made in the other order than the window's
        AddLawGroup(springs, SpringLaws);
        AddLawGroup(frictions, FrictionLaws);
        // Their captions asked for Qt's interfaces before the buttons joined their groups.
        RenewAccessibleInterfaces(window);
        const AccessibleTexts& texts = AccessibleTextsFor(Language);
        const struct {
            QButtonGroup* group;
            const std::array<ForceLaw, 3>* laws;
            const char* name;
        } groups[] = {{&springs, &SpringLaws, texts.SpringGroup}, {&frictions, &FrictionLaws, texts.FrictionGroup}};
        for (const auto& g : groups) {
            QAccessibleInterface* group = Interface(g.group);
            ASSERT_NE(dynamic_cast<LawGroupAccessible*>(group), nullptr);
            EXPECT_EQ(group->role(), QAccessible::Grouping);
            EXPECT_EQ(group->text(QAccessible::Name), QString::fromUtf8(g.name));
            EXPECT_EQ(group->parent(), Interface(&window));
            ASSERT_EQ(group->childCount(), 3);
            for (int i = 0; i < 3; ++i) {
                QAccessibleInterface* button = group->child(i);
                ASSERT_NE(dynamic_cast<LawButtonAccessible*>(button), nullptr);
                EXPECT_EQ(button->object(), g.group->buttons().at(i));
                EXPECT_EQ(button->role(), QAccessible::RadioButton);
                EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8((*g.laws)[i].formula));
                EXPECT_EQ(button->parent(), group);
                EXPECT_EQ(group->indexOfChild(button), i);
            }
        }
    }
}

TEST_F(AccessibleKinds, OtherButtonsAndGroupsKeepQtsNodes)
{
    SpeedButton restore(&window); // in no group, as the restore button
    restore.setText(QStringLiteral("Restore defaults"));
    EXPECT_EQ(dynamic_cast<LawButtonAccessible*>(Interface(&restore)), nullptr);
    EXPECT_NE(Interface(&restore)->role(), QAccessible::RadioButton);

    QButtonGroup plain;
    QPushButton a(&window), b(&window);
    plain.addButton(&a);
    plain.addButton(&b);
    EXPECT_EQ(dynamic_cast<LawGroupAccessible*>(Interface(&plain)), nullptr);
    EXPECT_EQ(dynamic_cast<LawButtonAccessible*>(Interface(&a)), nullptr);
}

TEST_F(AccessibleKinds, APanelOutsideTheWindowListsItsEntries)
{
    auto* panel = new MeasurementsPanel(&window, window.font(), [](const std::string&) {});
    panel->ApplyLanguage();
    QAccessibleInterface* iface = Interface(panel);
    ASSERT_NE(dynamic_cast<PanelAccessible*>(iface), nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Grouping);
    EXPECT_EQ(iface->parent(), Interface(&window));

    const std::vector<QWidget*> entries = PanelEntries(*panel);
    ASSERT_FALSE(entries.empty());
    ASSERT_EQ(iface->childCount(), static_cast<int>(entries.size()));
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* entry = iface->child(i);
        ASSERT_NE(dynamic_cast<PanelEntryAccessible*>(entry), nullptr);
        EXPECT_EQ(entry->object(), entries[static_cast<std::size_t>(i)]);
        EXPECT_EQ(entry->role(), QAccessible::StaticText);
        EXPECT_EQ(entry->parent(), iface);
        EXPECT_EQ(iface->indexOfChild(entry), i);
    }
    // The warning sits in a frame of its own and its button shows only with it; both are the panel's
    // entries all the same, the button a push button.
    QAccessibleInterface* warning = Interface(&panel->WarningLabel());
    ASSERT_NE(dynamic_cast<PanelEntryAccessible*>(warning), nullptr);
    EXPECT_EQ(warning->parent(), iface);
    QAccessibleInterface* button = Interface(&panel->UseStepButton());
    ASSERT_NE(dynamic_cast<PanelEntryAccessible*>(button), nullptr);
    EXPECT_EQ(button->role(), QAccessible::PushButton);
    EXPECT_EQ(button->parent(), iface);
    // The other labels (title, heads, row names) are no entries.
    for (QLabel* label : panel->Labels()) {
        const std::array<QLabel*, 6> values = panel->ValueLabels();
        const bool entry = std::ranges::find(values, label) != values.end() || label == &panel->AccuracyLabel() ||
                           label == &panel->WarningLabel();
        EXPECT_EQ(dynamic_cast<PanelEntryAccessible*>(Interface(label)) != nullptr, entry)
            << label->text().toStdString();
    }
}

} // namespace
} // namespace pendrava
