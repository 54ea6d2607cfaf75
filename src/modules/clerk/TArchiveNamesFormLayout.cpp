// The controls of the archive window and where they stand.

#include "modules/clerk/TArchiveNamesForm.h"

#include "modules/printouts/PrintPageWidgets.h"
#include "widgets/RecordNavigator.h"
#include "widgets/PrintColumn.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::namedEdit;

// Creates every browse control and sets its public pointer before any layout is built, so the
// layouts below only place widgets that already exist; the caller adds the returned page as a tab.
QWidget* TArchiveNamesForm::buildBrowsePage()
{
    BrowsePage = new QWidget(Pages);
    BrowsePage->setObjectName(QStringLiteral("BrowsePage"));
    ArchiveFields = new QWidget(BrowsePage);
    // The record fields are children of ArchiveFields, which keeps them in one widget apart from
    // the navigator and the search button.
    QWidget* f = ArchiveFields;
    TitleEdit = namedEdit(f, "TitleEdit", 10);
    FirstNameEdit = namedEdit(f, "FirstNameEdit", 20);
    MiddleNameEdit = namedEdit(f, "MiddleNameEdit", 20);
    LastNameEdit = namedEdit(f, "LastNameEdit", 20);
    SuffixEdit = namedEdit(f, "SuffixEdit", 6);
    GoesByEdit = namedEdit(f, "GoesByEdit", 20);
    Address1Edit = namedEdit(f, "Address1Edit", 40);
    Address2Edit = namedEdit(f, "Address2Edit", 40);
    CityEdit = namedEdit(f, "CityEdit", 20);
    StateEdit = namedEdit(f, "StateEdit", 4);
    ZipEdit = namedEdit(f, "ZipEdit", 10);
    HomePhoneEdit = namedEdit(f, "HomePhoneEdit", 20);
    WorkPhoneEdit = namedEdit(f, "WorkPhoneEdit", 20);
    MemStatEdit = namedEdit(f, "MemStatEdit", 20);
    AffiliationEdit = namedEdit(f, "AffiliationEdit", 20);
    // This order fixes the order of DateEdits. The caption array at the right-hand form follows it
    // index by index, and the Archive Date stays last.
    const char* dateNames[] = {"BirthEdit",     "AnniversaryEdit", "BaptismEdit",     "JoinEdit",       "UserDate1Edit",
                               "UserDate2Edit", "UserDate3Edit",   "UserDate4Edit",   "ArchiveDateEdit"};
    for (const char* name : dateNames)
        DateEdits << PastDateEdit(f, QLatin1String(name));
    LeaveReasonCombo = named(new QComboBox(f), "LeaveReasonCombo");
    // The reason can be typed as well as chosen; no items are added here.
    LeaveReasonCombo->setEditable(true);
    ClerkCommentsEdit = namedEdit(f, "ClerkCommentsEdit", 50);
    ConfidentialMemo = named(new QPlainTextEdit(f), "ConfidentialMemo");
    ConfidentialMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ConfidentialMemo->setTabChangesFocus(true);

    // The name grid puts captions on row 0 and boxes on row 1, one column per part: "Last" sits in
    // column 3 with its box below it.
    auto* names = new QGridLayout;
    const std::pair<const char*, QWidget*> nameRow[] = {{"Title", TitleEdit}, {"First", FirstNameEdit},
                                                        {"Middle", MiddleNameEdit}, {"Last", LastNameEdit},
                                                        {"Suffix", SuffixEdit}, {"GoesBy", GoesByEdit}};
    int column = 0;
    for (const auto& [caption, widget] : nameRow) {
        auto* label = new QLabel(QLatin1String(caption), f);
        label->setBuddy(widget);
        names->addWidget(label, 0, column);
        // The column advances only after the box is placed, so each caption and its box share a
        // column.
        names->addWidget(widget, 1, column++);
    }

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Address"), Address1Edit);
    // The empty caption lines up the second address line under the first.
    left->addRow(QString(), Address2Edit);
    auto* cityRow = new QHBoxLayout;
    // Stretch factors 3, 1 and 2 split the row's spare width between city, state and zip.
    cityRow->addWidget(CityEdit, 3);
    cityRow->addWidget(new QLabel(QStringLiteral("State"), f));
    cityRow->addWidget(StateEdit, 1);
    cityRow->addWidget(new QLabel(QStringLiteral("Zip"), f));
    cityRow->addWidget(ZipEdit, 2);
    left->addRow(QStringLiteral("City"), cityRow);
    left->addRow(QStringLiteral("Home Phone"), HomePhoneEdit);
    left->addRow(QStringLiteral("Work Phone"), WorkPhoneEdit);
    left->addRow(QStringLiteral("Membership Status"), MemStatEdit);
    left->addRow(QStringLiteral("Affiliation"), AffiliationEdit);
    left->addRow(QStringLiteral("Reason for Leaving"), LeaveReasonCombo);
    left->addRow(QStringLiteral("Clerk Report Comments"), ClerkCommentsEdit);

    auto* right = new QFormLayout;
    const char* dateCaptions[] = {"Date of Birth", "Anniversary", "Baptism",     "Date Joined", "User Date 1",
                                  "User Date 2",   "User Date 3", "User Date 4", "Archive Date"};
    // The loop runs over the nine DateEdits and indexes dateCaptions, so the two arrays must stay
    // the same length.
    for (int i = 0; i < DateEdits.size(); ++i)
        right->addRow(QLatin1String(dateCaptions[i]), DateEdits[i]);

    auto* columns = new QHBoxLayout;
    // The address column gets three parts of the width and the dates two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* fields = new QVBoxLayout(f);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addLayout(names);
    fields->addLayout(columns);
    fields->addWidget(new QLabel(QStringLiteral("Confidential Comments"), f));
    // Only the memo stretches, so any extra height goes to it.
    fields->addWidget(ConfidentialMemo, 1);

    Navigator = new RecordNavigator(BrowsePage);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    // Ctrl+PageUp and Ctrl+PageDown move between rows, and Ctrl+S posts the row.
    Navigator->setShortcut(RecordNavigator::nbPrior, QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    Navigator->setShortcut(RecordNavigator::nbNext, QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    Navigator->setShortcut(RecordNavigator::nbPost, QKeySequence(Qt::CTRL | Qt::Key_S));
    SearchButton = namedButton(BrowsePage, QStringLiteral("SearchButton"), QStringLiteral("Find individuals"));

    auto* layout = new QVBoxLayout(BrowsePage);
    // The fields take the spare height; the navigator row stays at the bottom, with the search
    // button pushed to the right.
    layout->addWidget(ArchiveFields, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(Navigator);
    row->addStretch(1);
    row->addWidget(SearchButton);
    layout->addLayout(row);
    return BrowsePage;
}

// Builds the print choices, the date group and the print column, and lays them out in a two-column
// grid.
QWidget* TArchiveNamesForm::buildPrintPage()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("PrintPage"));

    SelectionCombo = named(new QComboBox(page), "SelectionCombo");
    OutputFormCombo = named(new QComboBox(page), "OutputFormCombo");
    // The item order fixes each form's index: 0 basic, 1 full, 2 statistics, 3 mail merge.
    OutputFormCombo->addItems({QStringLiteral("Basic report"), QStringLiteral("Full Information"),
                               QStringLiteral("Statistics"), QStringLiteral("Mail merge")});
    SortOrderCombo = named(new QComboBox(page), "SortOrderCombo");
    SortOrderCombo->addItems({QStringLiteral("Last name order"), QStringLiteral("Archive date order")});
    ChurchAffCombo = named(new QComboBox(page), "ChurchAffCombo");
    // The placeholder shows while the index is -1, that is, while no affiliation is chosen.
    ChurchAffCombo->setPlaceholderText(QStringLiteral("No Selection"));
    HeaderEdit = namedEdit(page, "HeaderEdit", 40);
    cbInvertName = named(new QCheckBox(QStringLiteral("Invert name"), page), "cbInvertName");

    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("Selection"), SelectionCombo);
    choices->addRow(QStringLiteral("Output form"), OutputFormCombo);
    choices->addRow(QStringLiteral("Sort order"), SortOrderCombo);
    choices->addRow(QStringLiteral("Affiliation"), ChurchAffCombo);
    choices->addRow(QStringLiteral("Page Headline"), HeaderEdit);
    choices->addRow(cbInvertName);

    auto* dates = new QGroupBox(QStringLiteral(" Dates "), page);
    StartDateEdit = PastDateEdit(dates, QStringLiteral("StartDateEdit"));
    EndDateEdit = PastDateEdit(dates, QStringLiteral("EndDateEdit"));
    auto* dateForm = new QFormLayout(dates);
    dateForm->addRow(QStringLiteral("Select &starting date:"), StartDateEdit);
    dateForm->addRow(QStringLiteral("Select &ending date:"), EndDateEdit);

    // The column's progress widget is named "Gauge", and the disk destination button is enabled as
    // well.
    Column = new PrintColumn(page, {.progressName = "Gauge", .buttons = {.disk = true}});
    // These pointers alias the column's own destination buttons; they are not separate widgets.
    rbPrinter = Column->Destination->rbPrinter;
    rbScreen = Column->Destination->rbScreen;
    rbDisk = Column->Destination->rbDisk;
    Column->Destination->Choose(DestinationGroup::Choice::Printer);
    // With range 0 to 1 and value 0, the bar starts empty until a run sets it.
    Column->Status.progress->setRange(0, 1);
    Column->Status.progress->setValue(0);
    SaveParametersButton = namedButton(page, QStringLiteral("SaveParametersButton"), QStringLiteral("&Save Parameters"));

    auto* grid = new QGridLayout(page);
    grid->addLayout(choices, 0, 0);
    grid->addWidget(dates, 0, 1);
    // The column's wide layout spans both grid columns and carries the Save Parameters button.
    grid->addLayout(Column->MakeWideLayout({SaveParametersButton}), 1, 0, 1, 2);
    // The empty third row takes all spare height, so the controls stay at the top.
    grid->setRowStretch(2, 1);
    return page;
}

} // namespace qel::modules
