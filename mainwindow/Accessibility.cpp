#include "mainwindow/Accessibility.h"

#include "mainwindow/AccessibleTree.h"
#include "mainwindow/FormAccessible.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/GraphAccessible.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/LawButtonAccessible.h"
#include "mainwindow/LawGroupAccessible.h"
#include "mainwindow/PanelAccessible.h"
#include "mainwindow/ParameterEditAccessible.h"
#include "mainwindow/WindowReports.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

#include <QAccessible>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace pendrava {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
// The literals contain letters such as ö and µ, so they are read as UTF-8.
QString Q(const char* text) { return QString::fromUtf8(text); }

// ---- the accessible tree ------------------------------------------------------------------------

// A kind of node: which objects it describes, how its interface is made, and whether an interface
// is one of its own.
struct AccessibleKind {
    bool (*describes)(QObject*);
    QAccessibleInterface* (*make)(QObject*);
    bool (*owns)(QAccessibleInterface*);
};

template <class Kind>
constexpr AccessibleKind KindOf()
{
    return {&Kind::Describes, [](QObject* object) -> QAccessibleInterface* { return new Kind(object); },
            [](QAccessibleInterface* iface) { return dynamic_cast<Kind*>(iface) != nullptr; }};
}

// Every kind of node the window's controls have; a control of none of them keeps Qt's interface.
constexpr AccessibleKind Kinds[] = {KindOf<FormAccessible>(),         KindOf<LawGroupAccessible>(),
                                    KindOf<LawButtonAccessible>(),    KindOf<GraphAccessible>(),
                                    KindOf<PanelAccessible>(),        KindOf<PanelEntryAccessible>(),
                                    KindOf<ParameterEditAccessible>()};

const AccessibleKind* KindFor(QObject* object)
{
    for (const AccessibleKind& kind : Kinds)
        if (kind.describes(object))
            return &kind;
    return nullptr;
}

QAccessibleInterface* WindowInterfaces(const QString&, QObject* object)
{
    const AccessibleKind* kind = object ? KindFor(object) : nullptr;
    return kind ? kind->make(object) : nullptr;
}

// ---- names --------------------------------------------------------------------------------------

// A label's text as a word: the design pads some labels with blanks.
QString Word(const QLabel& label) { return label.text().trimmed(); }

// Meaning, symbol and unit of each field, as the window shows them now.
struct FieldWords {
    QString meaning;
    QString symbol;
    QString unit;
};

FieldWords WordsFor(TFormMain& form, ParameterField field)
{
    const LanguageTexts& texts = TextsFor(Language);
    switch (field) {
    case ParameterField::Mass: return {Q(texts.HintMass), Word(form.Label_Mass), Word(form.Label_Mass_Unit)};
    case ParameterField::FrictionConstant: {
        // The dry friction law has a coefficient, µ, in place of the constant k.
        const bool dry = Word(form.Label_FrictionConstant) == QStringLiteral("µ");
        return {dry ? Q(AccessibleTextsFor(Language).DryFrictionMeaning) : Q(texts.HintFrictionConstant),
                Word(form.Label_FrictionConstant), Word(form.Label_FrictionConstant_Unit)};
    }
    case ParameterField::SpringConstant:
        return {Q(texts.HintSpringConstant), Word(form.Label_SpringConstant), Word(form.Label_SpringConstant_Unit)};
    case ParameterField::tMax:
        return {Q(texts.HintTMax), Word(form.Label_tMax) + Word(form.Label_tMax_Subscript), Word(form.Label_tMax_Unit)};
    case ParameterField::deltaT:
        return {Q(texts.HintDeltaT), Word(form.Label_Delta) + Word(form.Label_deltaT), Word(form.Label_deltaT_Unit)};
    case ParameterField::x0:
        return {Q(texts.HintX0), Word(form.Label_x0) + Word(form.Label_x0_Subscript), Word(form.Label_x0_Unit)};
    case ParameterField::v0:
        return {Q(texts.HintV0), Word(form.Label_v0) + Word(form.Label_v0_Subscript), Word(form.Label_v0_Unit)};
    }
    return {};
}

ParameterEdit& EditOf(TFormMain& form, ParameterField field)
{
    return *FieldsOf(form)[static_cast<std::size_t>(field)];
}

} // namespace

void InstallAccessibleInterfaces()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(WindowInterfaces);
        installed = true;
    }
}

void RenewAccessibleInterfaces(QWidget& root)
{
    std::vector<QObject*> objects{&root};
    std::set<QObject*> groups; // a button group belongs to no widget: it is found by its buttons
    for (QObject* child : root.findChildren<QObject*>()) {
        objects.push_back(child);
        if (auto* button = qobject_cast<QAbstractButton*>(child); button && button->group())
            groups.insert(button->group());
    }
    objects.insert(objects.end(), groups.begin(), groups.end());
    for (QObject* object : objects) {
        const AccessibleKind* kind = KindFor(object);
        if (!kind)
            continue;
        QAccessibleInterface* cached = Interface(object);
        if (cached && !kind->owns(cached))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    }
}

void SetUpAccessibility(TFormMain& form)
{
    InstallAccessibleInterfaces();
    // Building the controls has already asked for the interfaces of some of them (a changed text
    // asks for one even while no assistive technology listens): Qt's own ones, made before the
    // factory was installed or before the control was of its kind (a law button before it joined its
    // group). They go, so that the next question finds the window's.
    RenewAccessibleInterfaces(form);

    // The graph's description follows each run, and every name the language.
    WindowReports& reports = form.Reports();
    // The last run's record, told again when another view of it is shown (its samples are the
    // Solution's until the next calculation, whose record replaces it).
    auto lastRun = std::make_shared<std::optional<RunRecord>>();
    QObject::connect(&reports, &WindowReports::RunCalculated, &form, [&form, lastRun](const RunRecord& run) {
        *lastRun = run;
        DescribeGraph(form, run);
    });
    const auto tellView = [&form, lastRun] {
        NameGraph(form);
        if (*lastRun)
            DescribeGraph(form, **lastRun);
    };
    QObject::connect(&reports, &WindowReports::ViewChanged, &form, tellView);
    // The view stored in the settings is taken as they are read (GraphViewChoice, attached before).
    QObject::connect(&reports, &WindowReports::SettingsRead, &form, [&form] { NameGraph(form); });
    QObject::connect(&reports, &WindowReports::LanguageApplied, &form, [&form, tellView] {
        NameControlsForListeners(form);
        // The elongation's description keeps the language of its run, as it always did.
        if (form.Reports().Shown().view != GraphView::Elongation)
            tellView();
    });
    QObject::connect(&reports, &WindowReports::LabelsChanged, &form, [&form] { NameControlsForListeners(form); });
    QObject::connect(&reports, &WindowReports::FieldRepaired, &form,
                     [&form](ParameterField field) { TellRepair(form, field); });

    for (ParameterEdit* field : FieldsOf(form)) {
        // A repair's message stays until the user types into the repaired field again.
        QObject::connect(field, &QLineEdit::textEdited, field, [field] {
            if (!field->accessibleDescription().isEmpty())
                field->setAccessibleDescription(QString());
        });
    }
}

void NameControlsForListeners(TFormMain& form)
{
    for (ParameterField field :
         {ParameterField::Mass, ParameterField::FrictionConstant, ParameterField::SpringConstant, ParameterField::tMax,
          ParameterField::deltaT, ParameterField::x0, ParameterField::v0}) {
        const FieldWords words = WordsFor(form, field);
        QString name = words.meaning + QLatin1Char(' ') + words.symbol;
        if (!words.unit.isEmpty())
            name += QStringLiteral(", ") + words.unit;
        ParameterEdit& edit = EditOf(form, field);
        if (edit.accessibleName() != name)
            edit.setAccessibleName(name);
    }
    form.SpeedButtonRestoreDefaults.setAccessibleName(form.SpeedButtonRestoreDefaults.text().trimmed());
    form.ImageGraph.setAccessibleName(GraphName(Language, form.Reports().Shown().view));
}

void NameGraph(TFormMain& form)
{
    const QString name = GraphName(Language, form.Reports().Shown().view);
    if (form.ImageGraph.accessibleName() != name)
        form.ImageGraph.setAccessibleName(name);
}

void DescribeGraph(TFormMain& form, const RunRecord& run)
{
    const GraphView view = form.Reports().Shown().view;
    // The energy view draws the current run's energies, kept once computed: the description reads the
    // same ones.
    QString description = view == GraphView::Energy
                              ? ViewDescription(Language, view, run, CurrentEnergy(),
                                                static_cast<char>(DecimalSeparator))
                              : ViewDescription(Language, view, run, static_cast<char>(DecimalSeparator));
    const QString part = ShownPartDescription(Language, form.Reports().Shown(), static_cast<char>(DecimalSeparator));
    if (!part.isEmpty())
        description += QLatin1Char(' ') + part;
    if (form.ImageGraph.accessibleDescription() != description)
        form.ImageGraph.setAccessibleDescription(description);
}

QString RepairDescription(TFormMain& form, ParameterField field)
{
    const AccessibleTexts& texts = AccessibleTextsFor(Language);
    const FieldWords words = WordsFor(form, field);
    const char* reason = field == ParameterField::tMax ? texts.RepairedToMaxSteps : texts.RepairedToNonZero;
    return Q(reason).arg(words.meaning, EditOf(form, field).text(), words.unit);
}

void TellRepair(TFormMain& form, ParameterField field)
{
    EditOf(form, field).setAccessibleDescription(RepairDescription(form, field));
}

} // namespace pendrava
