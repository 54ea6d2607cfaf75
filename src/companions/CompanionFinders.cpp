/*
 * Builds the two companion finders on the shared name-lookup form. Each finder names its table and
 * index, sets out the grid's columns and adds Call, Cancel and Help buttons, all wired by one
 * helper. When the base form takes a row, the family finder keeps the family number in Tag. The
 * individual finder writes the person's, family's and rank numbers into the program state.
 */
#include "companions/CompanionFinders.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/SearchingList.h"
#include "platform/ui/CaseValidator.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace qel::companions {

namespace {

using schema::FamilyIdField;
using schema::IndivIdField;

// The buttons both finders share: OK, Cancel and Help, with their help topics.
void wireButtons(NameLookupForm& form, QPushButton* ok, QPushButton* cancel, QPushButton* helpButton, FinderHelp help)
{
    // One help topic covers the form, OK and Help; Cancel alone carries help.cancelButton.
    form.setProperty(TUseHTMLHelp::HelpContextProperty, help.window);
    ok->setDefault(true);
    ok->setProperty(TUseHTMLHelp::HelpContextProperty, help.window);
    helpButton->setProperty(TUseHTMLHelp::HelpContextProperty, help.window);
    cancel->setProperty(TUseHTMLHelp::HelpContextProperty, help.cancelButton);
    // OK runs the base form's CallButtonClick through runShowingErrors, with the window title as
    // caption, so a failure is shown rather than leaving the slot.
    QObject::connect(ok, &QPushButton::clicked, &form,
                     [&form] { qel::ui::runShowingErrors(form.windowTitle(), [&form] { form.CallButtonClick(); }); });
    QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);
    // The topic is copied out so the lambda holds no reference to `help`, a parameter that is gone
    // once wireButtons returns.
    const int topic = help.window;
    QObject::connect(helpButton, &QPushButton::clicked, &form, [topic] { ShowHelpContext(topic); });
}

} // namespace

CompanionFamilyFinder::CompanionFamilyFinder(qel::db::Connection& connection, FinderHelp help, QWidget* parent)
    : NameLookupForm(connection, QStringLiteral("FamilyRecords"), QStringLiteral("FAMILY NAME ORDER"),
                     QStringLiteral("Type in family name to view..."), parent)
{
    setObjectName(QStringLiteral("FamLookupForm"));
    setWindowTitle(QStringLiteral("Find Family"));
    // The grid shows only the Family Name column of the finder's own table.
    searchList()->setDataset(table(), {QStringLiteral("Family Name")});
    DatasetGrid* grid = searchList()->NamesList();
    // This is the only column, so it is also the last section and stretches past 40 characters
    // when the window is wider.
    grid->setColumnWidthChars(0, 40);
    grid->horizontalHeader()->setStretchLastSection(true);
    QPushButton* ok = AddButton("CallFamilyButton", QStringLiteral("&Call family"));
    QPushButton* cancel = AddButton("CancelButton", QStringLiteral("Cancel"));
    wireButtons(*this, ok, cancel, AddButton("HelpButton", QStringLiteral("&Help")), help);
    resize(420, 420);
}

QString CompanionFamilyFinder::KeyField() const
{
    return FamilyIdField;
}

void CompanionFamilyFinder::TakeCurrentRow()
{
    // Reads the key of the row the grid stands on. The caller reads Tag only after an accepted
    // Execute.
    Tag = qint32(table().fieldByName(FamilyIdField).asInteger());
}

void CompanionFamilyFinder::PrepareActivation()
{
    searchList()->ClearSearch();
}

CompanionIndividualFinder::CompanionIndividualFinder(qel::db::Connection& connection, FinderHelp help,
                                                     QWidget* parent)
    : NameLookupForm(connection, QStringLiteral("Individuals"), QStringLiteral("LAST NAME AND GOES BY ORDER"),
                     QStringLiteral("Type name of individual to view..."), parent)
{
    setObjectName(QStringLiteral("IndLookupForm"));
    setWindowTitle(QStringLiteral("Find Individual"));
    searchList()->setDataset(table(), {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Title")});
    // Typed letters are turned to upper case. The validator is parented to the edit, which owns
    // it.
    searchList()->SearchEdit()->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, searchList()->SearchEdit()));
    DatasetGrid* grid = searchList()->NamesList();
    // Widths of 20, 20 and 10 characters for last name, goes-by and title, matching the order
    // given to setDataset.
    grid->setColumnWidthChars(0, 20);
    grid->setColumnWidthChars(1, 20);
    grid->setColumnWidthChars(2, 10);
    QPushButton* ok = AddButton("CallIndividualButton", QStringLiteral("&Call individual"));
    QPushButton* cancel = AddButton("CancelButton", QStringLiteral("Cancel"));
    wireButtons(*this, ok, cancel, AddButton("HelpButton", QStringLiteral("&Help")), help);
    resize(560, 420);
}

QString CompanionIndividualFinder::KeyField() const
{
    return IndivIdField;
}

void CompanionIndividualFinder::TakeCurrentRow()
{
    qel::db::Table& row = table();
    // All three numbers come from the same current row, so person, family and rank always belong
    // together. The main window reads LookupFamilyID and LookupIndivID after an accepted Execute.
    Program().LookupIndivID = qint32(row.fieldByName(IndivIdField).asInteger());
    Program().LookupFamilyID = qint32(row.fieldByName(FamilyIdField).asInteger());
    Program().LookupRankOrder = qint32(row.fieldByName(QStringLiteral("Family Rank Order")).asInteger());
}

void CompanionIndividualFinder::PrepareActivation()
{
    searchList()->ClearSearch();
}

} // namespace qel::companions
