/*
 * Binds Qt widgets to a PrintNamesModel by name. Each control made through button, combo, lineEdit
 * or push goes into a hash keyed by its object name, and its signals pass clicks, choices and text
 * to model_.form(). act runs a model handler with errors shown and then calls Refresh, which
 * copies every recorded state back into the widgets; refreshing_ and signal blockers keep those
 * writes from reaching the model again. The first show runs FormActivate, which opens the model
 * and the selection tables, and done runs FormClose before the dialog ends. The window also serves
 * as the model's PrintNamesDialogs and opens the pickers and criterion dialogs the model asks for.
 */
#include "printing/window/TPrintNamesForm.h"

#include "core/CoreDesktop.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/picklists/TpnPickFromMenuForm.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "members/hotlist/THotListForm.h"
#include "members/quicklist/QuickListRows.h"
#include "platform/db/Connection.h"
#include "platform/report/PrinterChoice.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "printing/dialogs/TAttendanceSelectForm.h"
#include "printing/dialogs/TIterativeReportsSelectionForm.h"
#include "printing/dialogs/TMembersListForm.h"
#include "printing/dialogs/TPrintVisitsForm.h"
#include "printing/dialogs/TSelectDatesForm.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/names/PrintNamesText.h"
#include "printing/names/SelectionCriteria.h"
#include "printing/selection/SelectionTables.h"
#include "printing/text/PrintNamesCaption.h"
#include "widgets/PrintColumn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace qel::core;
using namespace qel::members;

namespace qel::printing {

TPrintNamesForm::TPrintNamesForm(qel::db::Connection& connection, QWidget* owner)
    : QDialog(owner)
    , connection_(connection)
{
    setObjectName(QStringLiteral("PrintNamesForm"));
    setWindowTitle(PrintNamesCaption);
    // The model calls back into this window through the PrintNamesDialogs interface whenever it
    // needs a pick list, the iterative-report choice, a criterion dialog or the quick-list
    // categories.
    model_.SetDialogs(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // The tab widget and its two pages carry pn names, so a focus request from the model can find
    // them with findChild.
    pages_ = qel::ui::named(new QTabWidget(this), pn::PageControl1);
    pages_->addTab(buildSelectionPage(), QStringLiteral("Selection"));
    pages_->addTab(buildPrintControlPage(), QStringLiteral("Print Control"));
    pages_->widget(0)->setObjectName(pn::TabSheet1);
    pages_->widget(1)->setObjectName(pn::TabSheet2);
    // Refresh sets the tab with pages_ blocked; refreshing_ also stops any tab change made during
    // a refresh from going back to the model.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (!refreshing_)
            act([this, index] { model_.SetPage(PrintNamesPage(index)); });
    });
    layout->addWidget(pages_);
    // Every control is in the hashes by this point, so the first Refresh shows the model's initial
    // state in all of them.
    Refresh();
}

TPrintNamesForm::~TPrintNamesForm()
{
    // A window freed while an edit holds the focus would report the edit's focus loss to a model
    // that is already gone.
    for (QLineEdit* edit : std::as_const(edits_))
        edit->disconnect(this);
}

// ---- binding ------------------------------------------------------------------------------------

void TPrintNamesForm::act(const std::function<void()>& action)
{
    // Refresh runs even when the handler fails. A checkbox that Qt toggled on the click, for
    // example, goes back to the model's checked state if the model refused it.
    qel::ui::runShowingErrors(PrintNamesCaption, action);
    Refresh();
}

QAbstractButton* TPrintNamesForm::button(const QString& name, QWidget* parent)
{
    const FormState::Button& state = model_.form().button(name);
    QAbstractButton* b = nullptr;
    // A button with no group in the model becomes a checkbox; a button with a group becomes a
    // radio button.
    if (state.group.isEmpty()) {
        b = new QCheckBox(state.caption, parent);
    } else {
        auto* radio = new QRadioButton(state.caption, parent);
        // The model keeps the group: it may show no button checked, which Qt's groups cannot.
        radio->setAutoExclusive(false);
        b = radio;
    }
    b->setObjectName(name);
    // Qt has already toggled the widget when clicked fires, but the model's click decides, and
    // act's Refresh then writes back whatever state the model holds.
    connect(b, &QAbstractButton::clicked, this, [this, name] { act([this, name] { model_.form().click(name); }); });
    // QHash::insert replaces an entry whose key already exists, so a second button with the same
    // name would leave the first one unrefreshed.
    buttons_.insert(name, b);
    return b;
}

QComboBox* TPrintNamesForm::combo(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    // activated is emitted only for a choice the user makes, never for Refresh's setCurrentIndex.
    connect(c, &QComboBox::activated, this,
            [this, name](int index) { act([this, name, index] { model_.form().choose(name, index); }); });
    combos_.insert(name, c);
    return c;
}

QLineEdit* TPrintNamesForm::lineEdit(const QString& name, QWidget* parent, int maxLength, bool capitals)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) {
        e->setMaxLength(maxLength);
        // The width allows one 'W' per allowed character, capped at 20, plus 12 pixels. A
        // maxLength of 3 gives three W widths plus 12; a maxLength of 40 gives twenty W widths
        // plus 12.
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * qMin(maxLength, 20) + 12);
    }
    if (capitals)
        e->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, e));
    bindEdit(e);
    return e;
}

void TPrintNamesForm::bindEdit(QLineEdit* edit)
{
    // textChanged also fires for Refresh's own setText, which refreshing_ filters out. Keystrokes
    // go straight to the form state without act, so typing does not start a Refresh on each key.
    connect(edit, &QLineEdit::textChanged, this, [this, name = edit->objectName()](const QString& text) {
        if (!refreshing_)
            model_.form().setText(name, text);
    });
    // The destructor disconnects the edits it finds here.
    edits_.insert(edit->objectName(), edit);
}

QPushButton* TPrintNamesForm::push(const QString& name, const QString& caption, QWidget* parent)
{
    QPushButton* b = qel::ui::namedButton(parent, name, caption);
    // Buttons in others_ get only their enabled state from Refresh; their callers connect the
    // clicks.
    others_.insert(name, b);
    return b;
}

void TPrintNamesForm::Refresh()
{
    // The rollback restores the earlier value on return, so a Refresh called from inside a Refresh
    // leaves refreshing_ true until the outer one ends.
    const QScopedValueRollback<bool> guard(refreshing_, true);
    const FormState& f = model_.form();
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
        const FormState::Button& state = f.button(it.key());
        const QSignalBlocker block(it.value());
        // An empty caption in the model leaves the text the button was built with.
        if (!state.caption.isEmpty() && it.value()->text() != state.caption)
            it.value()->setText(state.caption);
        it.value()->setChecked(state.checked);
        it.value()->setEnabled(state.enabled);
    }
    for (auto it = combos_.cbegin(); it != combos_.cend(); ++it) {
        const FormState::Combo& state = f.combo(it.key());
        QComboBox* c = it.value();
        const QSignalBlocker block(c);
        QStringList shown;
        for (int i = 0; i < c->count(); ++i)
            shown << c->itemText(i);
        // The items are rebuilt only when their texts differ. This avoids a clear, which drops the
        // current index, on every refresh.
        if (shown != state.items) {
            c->clear();
            c->addItems(state.items);
        }
        // The index is set after any rebuild; an index of -1 leaves the combo with nothing
        // selected.
        c->setCurrentIndex(state.index);
        c->setEnabled(state.enabled);
    }
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) {
        const FormState::Edit& state = f.edit(it.key());
        // setText is skipped when the text already matches, so the cursor of an edit being typed
        // in is not moved. The edits are not signal-blocked; refreshing_ covers them.
        if (it.value()->text() != state.text)
            it.value()->setText(state.text);
        it.value()->setEnabled(state.enabled);
    }
    for (auto it = others_.cbegin(); it != others_.cend(); ++it)
        it.value()->setEnabled(f.controlEnabled(it.key()));
    refreshPrintColumn();
    // The quick-list combo and its caption are shown and hidden together.
    const bool quickList = f.visible(pn::QuickListCombo);
    combos_.value(pn::QuickListCombo)->setVisible(quickList);
    qlCaption_->setVisible(quickList);
    dymoPanel_->setVisible(model_.DymoPanelShown());
    refreshSetupExtras();
    setupNotebook_->setCurrentIndex(model_.SetupPageIndex());
    showOverridePhonesBox();
    {
        // Blocked so that setting the tab from the model does not emit currentChanged.
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(int(model_.Page()));
    }
    // No request leaves the focus where the user put it (findChild with no name finds any widget).
    if (const QString focus = model_.form().takeFocusRequest(); !focus.isEmpty())
        if (QWidget* w = findChild<QWidget*>(focus); w && isVisible())
            w->setFocus(Qt::OtherFocusReason);
    // The request is taken, so it acts only once. An empty or unknown name makes combos_.value
    // return null, and nothing drops down.
    const QString dropDown = model_.form().takeDropDownRequest();
    if (QComboBox* c = combos_.value(dropDown); c && isVisible())
        c->showPopup();
}

// ---- opening and closing ------------------------------------------------------------------------

void TPrintNamesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, but the set-up runs only the first time.
    if (!setUpDone_)
        FormActivate();
}

void TPrintNamesForm::FormActivate()
{
    // FormActivate is public, so it checks the flag itself as well.
    if (setUpDone_)
        return;
    setUpDone_ = true;
    Column->Status.status->setText(QStringLiteral(" Printing Status"));
    Column->Status.count->setText(QStringLiteral(" Idle"));
    Column->Status.progress->reset();  // a range of 0 to 0 would make Qt's bar a busy indicator
    // The model is opened first. The printer edit and the selection tables follow inside the same
    // error-showing call, and the tables open only when a data module exists.
    qel::ui::runShowingErrors(PrintNamesCaption, [this] {
        const QString message = model_.Open();
        if (!message.isEmpty())
            qel::ui::prompts().warning(PrintNamesCaption, message);
        model_.form().setText(pn::PrinterEdit, qel::report::currentPrinterText());
        if (Program().DM)
            OpenSelectionTables(*Program().DM);
    });
    // Outside the error-showing call, so the controls are refreshed even when opening failed.
    Refresh();
}

void TPrintNamesForm::FormClose()
{
    // The selection tables are closed only after a set-up that may have opened them; the run lists
    // are emptied in any case.
    if (Program().DM && setUpDone_)
        CloseSelectionTables(*Program().DM);
    model_.ClearRunLists();
}

void TPrintNamesForm::done(int result)
{
    // accept, reject and the Close buttons all end in done, so FormClose runs before every closing
    // of the dialog.
    FormClose();
    QDialog::done(result);
}

void TPrintNamesForm::SaveParmsButtonClick()
{
    // Nothing is refreshed here; only an error from the save is shown.
    if (const std::optional<QString> error = model_.SaveParameters())
        qel::ui::prompts().error(PrintNamesCaption, *error);
}

// ---- dialogs ------------------------------------------------------------------------------------

QStringList TPrintNamesForm::PickFromMenu(PickListId list)
{
    TpnPickFromMenuForm pick(this);
    // A list that fails to prepare and a cancelled pick both return an empty list.
    if (!pick.Prepare(list) || qel::ui::showModal(pick) != QDialog::Accepted)
        return {};
    return pick.Selections();
}

bool TPrintNamesForm::IterativeReportsSelection()
{
    TIterativeReportsSelectionForm::Choice choice;
    TIterativeReportsSelectionForm dialog(choice, this);
    // A cancel or an empty choice returns false and leaves the model's iterative fields as they
    // were.
    if (qel::ui::showModal(dialog) != QDialog::Accepted || choice.items.isEmpty())
        return false;
    model_.IterativeItems = choice.items;
    model_.IterativeReportField = choice.field;
    model_.IterativeAffiliation = choice.affiliation;
    model_.IterativeHeadlineMode = choice.headlineMode;
    return true;
}

void TPrintNamesForm::SelectAttendance()
{
    // Ticking the criterion's box opens its dialog: the window shows the ticked box and the
    // enabled button behind it, not the state before the click.
    Refresh();
    TAttendanceSelectForm dialog(model_.DialogValues.attendance, Program().AttendanceGridDates, this);
    qel::ui::showModal(dialog);
}

void TPrintNamesForm::SelectVisitation()
{
    Refresh();
    TPrintVisitsForm dialog(model_.DialogValues.visits, this);
    qel::ui::showModal(dialog);
}

void TPrintNamesForm::SelectDates()
{
    Refresh();
    TSelectDatesForm dialog(model_.DatesCriterion, this);
    qel::ui::showModal(dialog);
}

QStringList TPrintNamesForm::QuickListCategories()
{
    // The categories are read through the window's connection.
    return quicklist::Categories(connection_);
}

// ---- Selection page -----------------------------------------------------------------------------

QWidget* TPrintNamesForm::buildSelectionPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* top = new QHBoxLayout;
    auto* firstStep = qel::ui::named(new QGroupBox(QStringLiteral(" First step selection "), page), pn::GroupBox1);
    // The choices stand in columns of three, which Tab goes down one after the other.
    auto* firstLayout = new QHBoxLayout(firstStep);
    QVBoxLayout* choices = nullptr;
    int i = 0;
    // Each third choice starts a new column: choices 0, 3 and 6 each open one, so seven choices
    // give columns of 3, 3 and 1.
    for (const QString& name : model_.form().groupButtons(pn::FirstStep)) {
        if (i++ % 3 == 0)
            firstLayout->addLayout(choices = new QVBoxLayout, 1);
        choices->addWidget(button(name, firstStep));
    }
    auto* video = qel::ui::named(new QToolButton(firstStep), pn::VideoButton);
    video->setText(QStringLiteral("Training videos"));
    video->setPopupMode(QToolButton::InstantPopup);
    video->setMenu(buildVideoMenu(false));
    auto* videoColumn = new QVBoxLayout;
    videoColumn->addWidget(video);
    videoColumn->addStretch(1);
    firstLayout->addLayout(videoColumn);
    top->addWidget(firstStep, 1);

    auto* side = new QHBoxLayout;
    QPushButton* macro = push(pn::GetMacroButton, QStringLiteral("Get macro"), page);
    connect(macro, &QPushButton::clicked, this, [this] { GetMacroButtonClick(); });
    QPushButton* clear = push(pn::ClearChoicesButton, QStringLiteral("Clear choices"), page);
    connect(clear, &QPushButton::clicked, this, [this] { act([this] { model_.ClearSelectionChoices(); }); });
    QPushButton* wizards = push(pn::WizardsButton, QStringLiteral("&Wizards"), page);
    wizards->setMenu(buildWizardsMenu());
    QPushButton* presets = push(pn::PresetsButton, QStringLiteral("Preset lists "), page);
    presets->setMenu(buildPresetsMenu());
    QPushButton* hotList = push(pn::HotListButton1, QStringLiteral("Hot List"), page);
    connect(hotList, &QPushButton::clicked, this, [this] { OpenHotList(this); });
    QPushButton* toPrint = push(pn::PrintControlButton, QStringLiteral("Go to Print Control"), page);
    connect(toPrint, &QPushButton::clicked, this, [this] { act([this] { model_.SetPage(PrintNamesPage::PrintControl); }); });
    QPushButton* help = push(pn::SelectionHelpButton, QStringLiteral("&Help"), page);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpContext(model_.HelpContext()); });
    QPushButton* close = push(pn::SelectionCloseButton, QStringLiteral("&Close"), page);
    // Close rejects the dialog, which ends in done and FormClose.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    const QList<QPushButton*> sideButtons{macro, clear, wizards, presets, hotList, toPrint, help, close};
    QVBoxLayout* sideColumn = nullptr;
    // The eight side buttons fill two columns of four: Get macro to Preset lists, then Hot List to
    // Close.
    for (int b = 0; b < sideButtons.size(); ++b) {
        if (b % 4 == 0)
            side->addLayout(sideColumn = new QVBoxLayout);
        sideColumn->addWidget(sideButtons[b]);
    }
    top->addLayout(side);
    layout->addLayout(top);

    auto* criteria = qel::ui::named(new QGroupBox(QStringLiteral("Field-based selections"), page), pn::CriteriaBox);
    // Three columns of twelve rows, each gone down by Tab before the next; their rows line up.
    auto* columns = new QHBoxLayout(criteria);
    constexpr int Rows = 12;
    std::array<QGridLayout*, 3> grids{};
    for (QGridLayout*& grid : grids) {
        grid = new QGridLayout;
        grid->setVerticalSpacing(2);
        // The stretch in row 12, below the last row, keeps the twelve rows at the top of each
        // column.
        grid->setRowStretch(Rows, 1);
        columns->addLayout(grid, 1);
    }
    int cell = 0;
    // Cells 0 to 11 go into the first grid, 12 to 23 into the second and 24 to 35 into the third.
    // A 37th cell would make at() throw std::out_of_range, so the criteria and their extra rows
    // must fit in 36 cells.
    const auto place = [&](QWidget* box, QWidget* input) {
        QGridLayout* grid = grids.at(cell / Rows);
        grid->addWidget(box, cell % Rows, 0);
        if (input)
            grid->addWidget(input, cell % Rows, 1);
        ++cell;
    };
    // The newsletter box takes cell 0 and has no input.
    place(button(pn::cbNews, criteria), nullptr);
    for (const CriterionRule& rule : CriterionRules) {
        const QString& input = rule.input;
        // The box first: Tab goes from a box to its input and on to the next box.
        QAbstractButton* box = button(rule.box, criteria);
        QWidget* control = nullptr;
        switch (rule.prompt) {
        case CriterionPrompt::DropDown:
        case CriterionPrompt::Pick: {
            QComboBox* c = combo(input, criteria);
            if (rule.prompt == CriterionPrompt::Pick) {
                // A double click on the list asks for the items again.
                c->installEventFilter(this);
                c->setToolTip(QStringLiteral("Double-click to choose again"));
            }
            control = c;
            break;
        }
        case CriterionPrompt::Focus:
        case CriterionPrompt::Phone:
            control = lineEdit(input, criteria, rule.maxLength, rule.capitals);
            break;
        case CriterionPrompt::Age: {
            control = new QWidget(criteria);
            auto* ages = new QHBoxLayout(control);
            ages->setContentsMargins(0, 0, 0, 0);
            // Both age edits allow three characters, and each is checked by the model when editing
            // finishes.
            QLineEdit* from = lineEdit(pn::AgeFromEdit, control, 3);
            QLineEdit* to = lineEdit(pn::AgeToEdit, control, 3);
            connect(from, &QLineEdit::editingFinished, this, [this] { act([this] { model_.AgeFromEditExit(); }); });
            connect(to, &QLineEdit::editingFinished, this, [this] { act([this] { model_.AgeToEditExit(); }); });
            ages->addWidget(from);
            ages->addWidget(new QLabel(QStringLiteral("to"), control));
            ages->addWidget(to);
            ages->addStretch();
            break;
        }
        case CriterionPrompt::Dialog:
        case CriterionPrompt::Dates: {
            static const QHash<QString, QString> captions{
                {pn::SelectAttendanceButton, QStringLiteral("Select attendance")},
                {pn::SelectVisitationButton, QStringLiteral("Select")},
                {pn::GetDate1Button, QStringLiteral("Select dates")}};
            // An input that is not in captions gets an empty caption, because QHash::value returns
            // a default QString.
            QPushButton* b = push(input, captions.value(input), criteria);
            connect(b, &QPushButton::clicked, this, [this, flag = rule.flag] {
                // Any flag other than Attendance or Visitation opens the dates dialog.
                flag == SelectionFlag::Attendance ? SelectAttendance()
                    : flag == SelectionFlag::Visitation ? SelectVisitation()
                                                        : SelectDates();
            });
            control = b;
            break;
        }
        }
        place(box, control);
        if (rule.flag == SelectionFlag::Map)
            place(button(pn::cbBlankAddress, criteria), nullptr);
        if (rule.flag == SelectionFlag::Exchange) {
            auto* phones = qel::ui::named(new QWidget(criteria), pn::PhoneBoxes);
            auto* row = new QHBoxLayout(phones);
            row->setContentsMargins(16, 0, 0, 0);
            for (const QString& phone : PrintNamesModel::PhoneBoxes())
                row->addWidget(button(phone, phones));
            // The phone boxes fill one whole cell, spanning both the box and input columns.
            grids.at(cell / Rows)->addWidget(phones, cell % Rows, 0, 1, 2);
            ++cell;
        }
    }
    // Each line as high as its highest box in any column.
    for (int row = 0; row < Rows; ++row) {
        int height = 0;
        for (QGridLayout* grid : grids)
            for (int column = 0; column < 2; ++column)
                if (QLayoutItem* item = grid->itemAtPosition(row, column))
                    height = std::max(height, item->sizeHint().height());
        for (QGridLayout* grid : grids)
            grid->setRowMinimumHeight(row, height);
    }
    layout->addWidget(criteria, 1);
    return page;
}

bool TPrintNamesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* c = qobject_cast<QComboBox*>(watched)) {
            act([this, name = c->objectName()] { model_.PickComboDoubleClick(name); });
            // Returning true consumes the double click, so the combo itself never handles it.
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

QMenu* TPrintNamesForm::buildVideoMenu(bool printControl)
{
    struct Video {
        const QString& name;
        const char* caption;
        const char* program;
    };
    static constexpr Video selectionVideos[] = {
        {pn::vPrintNames, "How to print names, lists, and reports", "PrintNames.exe"},
        {pn::vUsingSelectionPage, "How to use the Selection Page", "SelectionPage.exe"},
        {pn::vNewsList, "How to print labels for a newsletter", "NewsletterLabels.exe"},
        {pn::vChurchBoard, "How to print labels for church board members", "ChurchBoardLabels.exe"},
        {pn::vChurchDir, "How to print a church directory", "ChurchDirectory.exe"},
        {pn::vBirthdayList, "How to print a birthday or anniversary list", "BirthdayList.exe"},
        {pn::vShutIns, "How to print a list of homebound members", "HomeboundList.exe"},
        {pn::vAttendance, "How to print names by their attendance", "AttendanceList.exe"},
        {pn::vDates, "How to print names based on dates", "DatesList.exe"},
        {pn::vMailMerge, "How to do a mail-merge", "MailMerge.exe"},
        {pn::vUsingEMail, "How to use QEL to address and send e-mails", "UsingE-Mail.exe"},
        {pn::vIterativeLists, "How to print iterative lists", "IterativeLists.exe"},
        {pn::vPresets, "How to use Presets", "Presets.exe"},
        {pn::vWizards, "How to use Wizards", "Wizards.exe"},
        {pn::vMacros, "How to use Macros", "Macros.exe"},
    };
    static constexpr Video printControlVideos[] = {
        {pn::pcvUseEMail, "How to use QEL to address and send e-mails", "UsingE-Mail.exe"},
        {pn::pcvOutputFormsParameters, "How to select Output Forms and Print Parameters", "OutputForms.exe"},
        {pn::pcvPreviewReports, "How to preview reports/labels/lists before printing", "PreviewingReports.exe"},
        {pn::pcvPrintersAndFonts, "How to change printers and fonts", "PrintersAndFonts.exe"},
    };
    auto* menu = new QMenu(this);
    menu->setObjectName(printControl ? pn::pcVideoPopup : pn::vPopup);
    const auto add = [this, menu](const Video& v) {
        QAction* item = menu->addAction(TableText(v.caption));
        item->setObjectName(v.name);
        // The Selection-page video gets a title that differs in case from its menu caption; every
        // other video uses its caption as its title.
        const QString title = v.name == pn::vUsingSelectionPage ? QStringLiteral("How to use the Selection page")
                                                                : TableText(v.caption);
        // The program and title are captured by value when the menu is built.
        connect(item, &QAction::triggered, this, [program = TableText(v.program), title] { ShowTrainingVideo(program, title); });
    };
    if (printControl)
        for (const Video& v : printControlVideos)
            add(v);
    else
        for (const Video& v : selectionVideos)
            add(v);
    return menu;
}

QMenu* TPrintNamesForm::buildPreferencesMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(pn::PreferencesMenu);
    QAction* general = menu->addAction(QStringLiteral("&General preferences"));
    connect(general, &QAction::triggered, this, [this] {
        TPreferencesForm preferences(this);
        // The model is updated after the preferences dialog closes, whatever the dialog's result.
        qel::ui::showModal(preferences);
        act([this] {
            model_.ShowLabelOffsets();
            QStringList firstLines;
            // The first line of each of the three return addresses becomes the combo's items. The
            // first item is then selected, and RetAddComboChange makes the model follow that
            // choice.
            for (int address = 0; address < 3; ++address)
                firstLines << Program().GlobalPreferences.ReturnAddresses(address, 0);
            model_.form().setItems(pn::RetAddCombo, firstLines);
            model_.form().setItemIndex(pn::RetAddCombo, 0);
            model_.RetAddComboChange();
        });
    });
    QAction* envelope = menu->addAction(QStringLiteral("&Envelope preferences"));
    connect(envelope, &QAction::triggered, this, [this] {
        TEnvelopeDefinitionForm envelopes(this);
        qel::ui::showModal(envelopes);
    });
    QAction* menus = menu->addAction(QStringLiteral("&Menu items (pick lists)"));
    connect(menus, &QAction::triggered, this, [this] {
        TEditMenusForm edit(this);
        edit.Execute(1);
    });
    QAction* members = menu->addAction(QStringLiteral("Members &list"));
    // The members list opens with this window as its parent.
    connect(members, &QAction::triggered, this, [this] { OpenMembersList(this); });
    return menu;
}

} // namespace qel::printing
