// The definition pages of the full information, the lists, the visitation forms and the mail merge
// on the "Print Interests" page.
#include "prospects/print/TInterestFilePrintPage.h"

#include "core/preferences/TPreferencesForm.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>
#include <tuple>

using namespace qel::core;
using qel::ui::named;
using qel::ui::namedCheck;
using qel::ui::namedRadio;

namespace qel::prospects {

namespace {

// A group of radio buttons of its own, so that each group keeps its own choice.
QGroupBox* choiceGroup(QWidget* parent, const QString& title, std::initializer_list<QRadioButton*> buttons)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    for (QRadioButton* button : buttons) {
        // Qt makes radio buttons exclusive among siblings that share a parent. Moving each button
        // from the page into its own group box is what keeps one group's choice from clearing
        // another's.
        button->setParent(group);
        layout->addWidget(button);
    }
    return group;
}

} // namespace

// Every box here starts ticked and "By Family" starts chosen, so a first run of the full
// information form prints both kinds of comments, one family per page.
QWidget* TInterestFilePrintPage::buildFullInfoPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    cbIndivComments = namedCheck(page, "cbIndivComments", QStringLiteral("Comments for individuals"), true);
    cbFamilyComments = namedCheck(page, "cbFamilyComments", QStringLiteral("Comments for family"), true);
    cbOnePerPage = namedCheck(page, "cbOnePerPage", QStringLiteral("One individual/family per page"), true);
    rbByFamily = namedRadio(page, "rbByFamily", QStringLiteral("By Family"));
    rbByIndividuals = namedRadio(page, "rbByIndividuals", QStringLiteral("By Individuals"));
    rbByFamily->setChecked(true);
    for (QCheckBox* box : {cbIndivComments, cbFamilyComments, cbOnePerPage})
        layout->addWidget(box);
    // An empty title leaves the group as a bare frame. The group still matters because it is the
    // parent that makes these two buttons exclusive only with each other.
    layout->addWidget(choiceGroup(page, QString(), {rbByFamily, rbByIndividuals}));
    layout->addStretch();
    return page;
}

QWidget* TInterestFilePrintPage::buildNameEMailPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    rbEMailAllNames = namedRadio(page, "rbEMailAllNames", QStringLiteral("All names"));
    rbWithEMail = namedRadio(page, "rbWithEMail", QStringLiteral("Names with e-mail address"));
    rbWithoutEMail = namedRadio(page, "rbWithoutEMail", QStringLiteral("Names with no e-mail address"));
    // The default here is the names that have an e-mail address, not all names.
    rbWithEMail->setChecked(true);
    layout->addWidget(choiceGroup(page, QString(), {rbEMailAllNames, rbWithEMail, rbWithoutEMail}));
    layout->addStretch();
    return page;
}

QWidget* TInterestFilePrintPage::buildPhonePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The doubled ampersand shows one "&" in the caption. A single "&" would instead mark the next
    // letter as a keyboard shortcut.
    rbHomeWorkCell = namedRadio(page, "rbHomeWorkCell", QStringLiteral("Home, Work, && Cell numbers"));
    rbAllPhones = namedRadio(page, "rbAllPhones", QStringLiteral("All phone numbers"));
    rbHomeWorkCell->setChecked(true);
    layout->addWidget(choiceGroup(page, QString(), {rbHomeWorkCell, rbAllPhones}));
    cbIncludeEMail = namedCheck(page, "cbIncludeEMail", QStringLiteral("Include e-mail address"), false);
    layout->addWidget(cbIncludeEMail);
    layout->addStretch();
    return page;
}

QWidget* TInterestFilePrintPage::buildVisitationPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    rbVisitCards = namedRadio(page, "rbVisitCards", QStringLiteral("Visitation cards"));
    rbVisitRoster = namedRadio(page, "rbVisitRoster", QStringLiteral("Visitation roster"));
    rbVisitLog = namedRadio(page, "rbVisitLog", QStringLiteral("Visitation log"));
    rbVisitHistory = namedRadio(page, "rbVisitHistory", QStringLiteral("Visitation history"));
    rbVisitCards->setChecked(true);
    rbVisitAllNames = namedRadio(page, "rbVisitAllNames", QStringLiteral("All names"));
    rbVisitNamesIn = namedRadio(page, "rbVisitNamesIn", QStringLiteral("Names in Visitation File"));
    rbVisitNamesNotIn = namedRadio(page, "rbVisitNamesNotIn", QStringLiteral("Names not in Visitation File"));
    // Each of the two groups needs its own default, because a choice in one never affects the
    // other. The defaults are cards for the form and names in the visitation file for the
    // selection.
    rbVisitNamesIn->setChecked(true);
    layout->addWidget(choiceGroup(page, QString(), {rbVisitCards, rbVisitRoster, rbVisitLog, rbVisitHistory}), 0, 0);
    layout->addWidget(choiceGroup(page, QString(), {rbVisitAllNames, rbVisitNamesIn, rbVisitNamesNotIn}), 0, 1);
    auto* shading = new QHBoxLayout;
    ShadeEdit = named(new QLineEdit(page), "ShadeEdit");
    // The field cannot be typed into. Its value changes only through the preferences window,
    // reached by a double click that this page's event filter watches for.
    ShadeEdit->setReadOnly(true);
    ShadeEdit->setMaximumWidth(60);
    ShadeEdit->setToolTip(QStringLiteral("Double-click to change the line shading of this workstation."));
    ShadeEdit->installEventFilter(this);
    shading->addWidget(new QLabel(QStringLiteral("Line shading"), page));
    shading->addWidget(ShadeEdit);
    shading->addWidget(new QLabel(QStringLiteral("%"), page));
    shading->addStretch();
    // The shading row sits in row 1 and spans both columns. Row 2 takes all the spare height, so
    // the groups and the row stay at the top of the page.
    layout->addLayout(shading, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    // This sets the default opener when the page is built. It shows the preferences form modally,
    // with this page as parent, on the page number given. Because the member is public, a caller
    // can replace it afterwards.
    EditPreferences = [this](int preferencesPage) {
        TPreferencesForm preferences(this);
        preferences.SetTag(preferencesPage);
        qel::ui::showModal(preferences);
    };
    return page;
}

QWidget* TInterestFilePrintPage::buildMergePage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    // The order of this table must match MergeBoxes, which follows the merge file's columns. The
    // static_assert below stops the build if the two counts ever differ.
    const struct {
        const char* name;
        const char* caption;
        bool ticked;
    } boxes[] = {{"cbMergeTitle", "Title", true},         {"cbMergeFirstName", "First Name", true},
                 {"cbMergeGoesBy", "Goes By", true},       {"cbMergeMiddleName", "Middle Name", false},
                 {"cbMergeLastName", "Last Name", true},   {"cbMergeSuffix", "Suffix", false},
                 {"cbMergeAddress", "Address", true},      {"cbMergeCity", "City", true},
                 {"cbMergeState", "State", true},          {"cbMergeZip", "Zip", true},
                 {"cbMergeHomePhone", "Home Phone", false}};
    static_assert(std::size(boxes) == std::tuple_size_v<decltype(MergeBoxes)>);
    for (size_t i = 0; i < MergeBoxes.size(); ++i) {
        MergeBoxes[i] = namedCheck(page, boxes[i].name, QString::fromLatin1(boxes[i].caption), boxes[i].ticked);
        // Row is i % 6 and column is i / 6, so boxes 0 to 5 fill the first column and boxes 6 to
        // 10 fill the second. For example, i = 7 (City) lands in row 1, column 1.
        layout->addWidget(MergeBoxes[i], int(i % 6), int(i / 6));
    }
    // Row 6 lies below the six rows of boxes. Stretching it keeps the boxes packed at the top.
    layout->setRowStretch(6, 1);
    return page;
}

void TInterestFilePrintPage::ShadeEditDblClick()
{
    // If no opener is set, no window appears, but the field below is still refreshed from the
    // preferences as they stand.
    if (EditPreferences)
        EditPreferences(TPreferencesForm::LineShadingPage);
    // The roster takes the shade from the preferences; the field shows what they hold now.
    ShadeEdit->setText(QString::number(Program().GlobalLocalPreferences.LineShade()));
}

} // namespace qel::prospects
