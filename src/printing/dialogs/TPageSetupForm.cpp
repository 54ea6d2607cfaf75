/*
 * Edits the page layout of a tPrintParms and saves it through a SaveParms callback. It writes the
 * record in two ways: the page-number groups and the new-page box store into it on every click,
 * while margins, columns and orientation are stored only by OKButtonClick after it checks them
 * against the paper that DirectoryColumnSize gives for the chosen orientation and column count.
 * Cancel therefore leaves the click-stored values in the record. OK ends by saving the whole
 * record, including those values.
 */
#include "printing/dialogs/TPageSetupForm.h"

#include "platform/ui/InchEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ButtonRow.h"
#include "printing/dialogs/RadioGroup.h"
#include "printing/outputs/ChurchDirectory.h"
#include "printing/params/tPrintParms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::printing {

namespace {

// A titled box of radio buttons added to `into`.
QButtonGroup* radioBox(QWidget* parent, QLayout* into, const char* title, std::initializer_list<RadioChoice> choices)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    into->addWidget(box);
    return RadioGroup(box, choices);
}

// The least a directory entry needs inside the margins: a name with its phone across a column,
// a headline and a few entries down a page.
constexpr double LeastPrintWidth = 2.0;
constexpr double LeastPrintHeight = 2.0;

} // namespace

TPageSetupForm::TPageSetupForm(tPrintParms& parms, SaveParms save, QWidget* parent)
    : QDialog(parent)
    , parms_(parms)
    , save_(std::move(save))
{
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(QStringLiteral("Page Setup"));

    auto* marginsBox = qel::ui::named(new QGroupBox(QStringLiteral("Margins (inches)"), this), "MarginsGroup");
    auto* marginsLayout = new QFormLayout(marginsBox);
    static constexpr const char* labels[4] = {"Top", "Bottom", "Left", "Right"};
    for (int i = 0; i < 4; ++i) {
        // No margin is wider than a sheet; what fits between them is checked on OK.
        margins_[i] = new qel::ui::InchEdit(qel::ui::InchLimits{0.0, 99.0, 4, 0}, marginsBox);
        // Names come from MarginEdits, in the top, bottom, left, right order that FormActivate and
        // OKButtonClick also use for their arrays.
        margins_[i]->setObjectName(QString::fromLatin1(MarginEdits[i]));
        margins_[i]->setMaxLength(10);
        // Wide enough for "0.0000000" plus 16 pixels of frame.
        margins_[i]->setMaximumWidth(margins_[i]->fontMetrics().horizontalAdvance(QStringLiteral("0.0000000")) + 16);
        marginsLayout->addRow(QString::fromLatin1(labels[i]), margins_[i]);
    }

    auto* layoutChoices = new QHBoxLayout;
    layoutChoices->addWidget(marginsBox);
    auto* shape = new QVBoxLayout;
    columns_ = radioBox(this, shape, "Columns", {{"rbOneColumn", "One column", 0}, {"rbTwoColumns", "Two columns", 1}});
    orientation_ = radioBox(this, shape, "Orientation", {{"rbPortrait", "Portrait", 0}, {"rbLandscape", "Landscape", 1}});
    layoutChoices->addLayout(shape);

    auto* numbers = new QHBoxLayout;
    oddNumbers_ = radioBox(this, numbers, "Odd pages",
                           {{"rbOddNone", "No page numbers", 0}, {"rbOddLeft", "Flush left", 1},
                            {"rbOddCenter", "Centered", 2}, {"rbOddRight", "Flush right", 3}});
    evenNumbers_ = radioBox(this, numbers, "Even pages",
                            {{"rbEvenNone", "No page numbers", 0}, {"rbEvenLeft", "Flush left", 1},
                             {"rbEvenCenter", "Centered", 2}, {"rbEvenRight", "Flush right", 3}});
    // Stored at once on a user click; setChecked in FormActivate emits no idClicked, so loading
    // writes nothing back.
    connect(oddNumbers_, &QButtonGroup::idClicked, this, [this](int id) { parms_.setOddPageNumber(quint8(id)); });
    connect(evenNumbers_, &QButtonGroup::idClicked, this, [this](int id) { parms_.setEvenPageNumber(quint8(id)); });

    newPage_ = qel::ui::named(new QCheckBox(QStringLiteral("New page for each new letter of the alphabet"), this),
                              "cbNewPagePerLetter");
    // clicked, unlike toggled, is not emitted by setChecked, so only a user click stores the
    // value.
    connect(newPage_, &QCheckBox::clicked, this, [this](bool on) { parms_.setNewPagePerLetter(on); });

    QPushButton* defaults = qel::ui::namedButton(this, QStringLiteral("DefaultsButton"), QStringLiteral("Use defaults"));
    connect(defaults, &QPushButton::clicked, this, &TPageSetupForm::UseDefaultsClick);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(layoutChoices);
    layout->addLayout(numbers);
    layout->addWidget(newPage_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    // The OK button is kept so UseDefaultsClick can move focus to it.
    ok_ = qel::ui::addOkCancel(*this, *buttons, [this] { return OKButtonClick(); },
                               {.okText = QStringLiteral("OK")})
              .ok;
    layout->addLayout(buttons);
    FormActivate();
}

void TPageSetupForm::FormActivate()
{
    const double values[4] = {parms_.MarginTop(), parms_.MarginBottom(), parms_.MarginLeft(), parms_.MarginRight()};
    for (int i = 0; i < 4; ++i)
        margins_[i]->setInches(values[i]);
    // The record holds 2 for two columns and 1 for landscape; any other column count shows as one
    // column, any other orientation as portrait.
    CheckRadio(columns_, parms_.Columns() == 2 ? 1 : 0);
    CheckRadio(orientation_, parms_.Orientation() == 1 ? 1 : 0);
    CheckRadio(oddNumbers_, parms_.OddPageNumber());
    CheckRadio(evenNumbers_, parms_.EvenPageNumber());
    newPage_->setChecked(parms_.NewPagePerLetter());
}

void TPageSetupForm::UseDefaultsClick()
{
    // Margins, columns and orientation change only in the controls and reach the record on OK. The
    // page numbers are written to the record at once, because checking a button from code emits no
    // idClicked. The new-page box is left as it is.
    for (qel::ui::InchEdit* margin : margins_)
        margin->setInches(0.5);
    columns_->button(0)->setChecked(true);
    orientation_->button(0)->setChecked(true);
    oddNumbers_->button(0)->setChecked(true);
    evenNumbers_->button(0)->setChecked(true);
    parms_.setOddPageNumber(0);
    parms_.setEvenPageNumber(0);
    ok_->setFocus(Qt::OtherFocusReason);
}

bool TPageSetupForm::OKButtonClick()
{
    std::array<double, 4> values{};
    for (int i = 0; i < 4; ++i) {
        // An empty value means the text is no number; the first such field gets focus with its
        // text selected.
        const std::optional<double> value = margins_[i]->inches();
        if (!value) {
            qel::ui::prompts().warning(windowTitle(), QStringLiteral("\"%1\" is not a valid margin in inches.")
                                                          .arg(margins_[i]->text()));
            margins_[i]->setFocus(Qt::OtherFocusReason);
            margins_[i]->selectAll();
            return false;
        }
        values[i] = *value;
    }
    // Margins that leave less than an entry needs would cut every entry off or push it off the paper.
    const bool landscape = orientation_->checkedId() == 1;
    // Id 0 means one column; every other id means two.
    const DirectoryColumnPaper paper = DirectoryColumnSize(landscape, columns_->checkedId() == 0 ? 1 : 2);
    const auto refuse = [&](int field, const QString& which, const QString& room, double total) {
        qel::ui::prompts().warning(windowTitle(), QStringLiteral("The %1 margins leave no room to print %2.\r"
                                                                 "Together they may take at most %3 inches.")
                                                      .arg(which, room, qel::ui::InchesText(total, 4, 0)));
        margins_[field]->setFocus(Qt::OtherFocusReason);
        margins_[field]->selectAll();
        return false;
    };
    // Example: with a paper height of 11 the limit is 9, so margins 5 and 4.5 (9.5) are refused
    // and focus goes to Top.
    if (values[0] + values[1] > paper.height - LeastPrintHeight)
        return refuse(0, QStringLiteral("top and bottom"),
                      QStringLiteral("on a page %1 inches high").arg(qel::ui::InchesText(paper.height, 4, 0)),
                      paper.height - LeastPrintHeight);
    // Same test across the column width; focus goes to Left.
    if (values[2] + values[3] > paper.width - LeastPrintWidth)
        return refuse(2, QStringLiteral("left and right"),
                      QStringLiteral("in a column %1 inches wide").arg(qel::ui::InchesText(paper.width, 4, 0)),
                      paper.width - LeastPrintWidth);
    // Reached only when both checks pass, so a refusal leaves every margin in the record
    // unchanged.
    parms_.setMarginTop(values[0]);
    parms_.setMarginBottom(values[1]);
    parms_.setMarginLeft(values[2]);
    parms_.setMarginRight(values[3]);
    parms_.setColumns(columns_->checkedId() == 0 ? 1 : 2);
    parms_.setOrientation(orientation_->checkedId() == 0 ? 0 : 1);
    // Saves the whole record, values stored earlier by clicks included; its result decides what OK
    // returns.
    return SaveParmsShowingErrors(save_, windowTitle());
}

} // namespace qel::printing
