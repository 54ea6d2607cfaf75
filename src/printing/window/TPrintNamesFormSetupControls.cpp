// The print-names window's setup-page controls with handlers of their own: the label printer,
// the bar-code stock, the rotary copies and the attendance-grid dates.
#include "core/ProgramState.h"
#include "printing/text/PrintNamesCaption.h"
#include "printing/window/TPrintNamesForm.h"

#include "members/envelopes/EnvelopePrinting.h"
#include "core/settings/tDymoInfo.h"
#include "platform/db/Table.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/PrinterSetup.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "printing/dialogs/PastDateRange.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/outputs/Exports.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::members;

namespace qel::printing {

// Runs action inside act and shows any message it returns as an error under the window's caption.
// The inner lambda holds action by reference, so it is valid only while tellAfter is running.
void TPrintNamesForm::tellAfter(const std::function<std::optional<QString>()>& action)
{
    act([&action] {
        if (const std::optional<QString> message = action())
            qel::ui::prompts().error(PrintNamesCaption, *message);
    });
}

// ---- label printer -------------------------------------------------------------------------------

void TPrintNamesForm::DymoPrinterSetupButtonClick()
{
    // An empty current printer name is taken to mean that no printer is installed, so no set-up
    // dialog opens.
    if (qel::report::currentPrinterName().isEmpty()) {
        qel::ui::prompts().information(PrintNamesCaption, QStringLiteral("No printers installed!"));
        return;
    }
    // The dialog starts from the label printer kept in the global Dymo settings. An empty result
    // means the user cancelled, and nothing changes.
    const auto chosen = qel::report::askPrinterSetup(this, LabelPrinterChoice(Program().GlobalDymoInfo));
    if (!chosen)
        return;
    // chosen is captured by reference; that holds because tellAfter runs the lambda before this
    // method ends. A message from SetLabelPrinter is shown as an error.
    tellAfter([this, &chosen] { return model_.SetLabelPrinter(chosen->printerName); });
}

// ---- setup pages --------------------------------------------------------------------------------

void TPrintNamesForm::addSetupExtras(int page, QFormLayout* form, QWidget* parent)
{
    // Shared by the mailing-labels and bar-code pages. It builds a "Dymo printer setup" and "Save"
    // row, where save is a PrintNamesModel member called on model_ whose returned message
    // tellAfter shows.
    const auto labelPrinterButtons = [&](QFormLayout* layout, QWidget* owner, const QString& setupName,
                                         const QString& saveName, auto save) {
        auto* row = new QHBoxLayout;
        QPushButton* setup = qel::ui::namedButton(owner, setupName, QStringLiteral("Dymo printer setup"));
        connect(setup, &QPushButton::clicked, this, [this] { DymoPrinterSetupButtonClick(); });
        QPushButton* saveButton = qel::ui::namedButton(owner, saveName, QStringLiteral("Save"));
        connect(saveButton, &QPushButton::clicked, this, [this, save] { tellAfter([this, save] { return (model_.*save)(); }); });
        row->addWidget(setup);
        row->addWidget(saveButton);
        row->addStretch();
        layout->addRow(row);
    };
    // Whether this is the set-up page of the output form.
    const auto pageOf = [page](OutputForm form) { return page == RuleOf(form).setupPage; };
    if (pageOf(OutputForm::MailingLabels)) {  // labels: the label printer's buttons
        // The cast holds because buildSetupPage gave dymoPanel_ a QFormLayout before calling this
        // method for the same page.
        labelPrinterButtons(static_cast<QFormLayout*>(dymoPanel_->layout()), dymoPanel_, pn::DymoPrinterSetupButton,
                            pn::DymoPrinterSaveButton, &PrintNamesModel::DymoPrinterSaveButtonClick);
    } else if (pageOf(OutputForm::AttendanceGrid)) {  // attendance grid
        auto* dates = new QHBoxLayout;
        // A grid marks attendance that was taken.
        const auto [from, to] = PastDateRange(parent, pn::GridDateFromEdit, pn::GridDateToEdit);
        // The dates are set before the signals are connected, so filling them in does not call the
        // model's change handlers.
        from->setDate(model_.GridDates().FromDate());
        to->setDate(model_.GridDates().ToDate());
        connect(from, &qel::ui::DateEdit::dateChanged, this,
                [this](const QDate& d) { model_.GridDates().GridDateFromEditChange(d); });
        connect(to, &qel::ui::DateEdit::dateChanged, this,
                [this](const QDate& d) { model_.GridDates().GridDateToEditChange(d); });
        dates->addWidget(from);
        dates->addWidget(new QLabel(QStringLiteral("to"), parent));
        dates->addWidget(to);
        form->addRow(QStringLiteral("Dates from"), dates);
        auto* list = qel::ui::named(new QListWidget(parent), pn::GridListBox);
        // Kept so refreshSetupExtras can fill the list from the model's dates.
        gridList_ = list;
        auto* buttons = new QVBoxLayout;
        const auto gridButton = [&](const QString& name, const QString& caption, auto handler) {
            QPushButton* b = qel::ui::namedButton(parent, name, caption);
            connect(b, &QPushButton::clicked, this, handler);
            buttons->addWidget(b);
        };
        const auto interval = [this] {
            // A negative item index, as when no interval is chosen, is taken as interval 0.
            return GridDateList::Interval(qMax(0, model_.form().itemIndex(pn::GridIntervalCombo)));
        };
        gridButton(pn::GridFillButton, QStringLiteral("Fill"), [this, interval] {
            act([&] {
                if (const std::optional<QString> message = model_.GridDates().GridFillButtonClick(interval()))
                    qel::ui::prompts().information(PrintNamesCaption, *message);
            });
        });
        gridButton(pn::DateAddButton, QStringLiteral("Add"), [this] {
            act([this] {
                if (const std::optional<QString> message = model_.GridDates().DateAddButtonClick())
                    qel::ui::prompts().information(PrintNamesCaption, *message);
            });
        });
        gridButton(pn::DateRemoveButton, QStringLiteral("Remove"), [this, list] {
            // currentRow is -1 when no row is selected and is passed to the model unchanged.
            act([this, list] { model_.GridDates().DateRemoveButtonClick(list->currentRow()); });
        });
        gridButton(pn::GridClearButton, QStringLiteral("Clear"), [this] { act([this] { model_.GridDates().GridClearButtonClick(); }); });
        // "Retrieve" is only the first caption; refreshSetupExtras replaces it with the model's
        // SaveButtonCaption.
        gridButton(pn::GridSaveButton, QStringLiteral("Retrieve"), [this] { act([this] { model_.GridDates().GridSaveButtonClick(); }); });
        buttons->addStretch();
        auto* row = new QHBoxLayout;
        row->addWidget(list, 1);
        row->addLayout(buttons);
        form->addRow(row);
    } else if (pageOf(OutputForm::ASCIIExport)) {  // ASCII export: the field list with its two buttons
        auto* list = qel::ui::named(new QScrollArea(parent), pn::ASCIIListBox);
        auto* inner = new QWidget(list);
        auto* boxes = new QVBoxLayout(inner);
        boxes->setSpacing(0);
        // One check box per export field, named by AsciiFieldButton, for fields 0 to
        // AsciiFieldCount - 1, stacked inside a scroll area.
        for (int field = 0; field < AsciiFieldCount; ++field)
            boxes->addWidget(button(PrintNamesModel::AsciiFieldButton(field), inner));
        list->setWidget(inner);
        list->setMinimumHeight(180);
        form->addRow(list);
        auto* row = new QHBoxLayout;
        QPushButton* all = qel::ui::namedButton(parent, pn::ASCIISetAllButton, QStringLiteral("Select all choices"));
        connect(all, &QPushButton::clicked, this, [this] { act([this] { model_.ASCIISetAllButtonClick(); }); });
        QPushButton* none = qel::ui::namedButton(parent, pn::ASCIIClearAllButton, QStringLiteral("Clear"));
        connect(none, &QPushButton::clicked, this, [this] { act([this] { model_.ASCIIClearAllButtonClick(); }); });
        row->addWidget(all);
        row->addWidget(none);
        row->addStretch();
        form->addRow(row);
    } else if (pageOf(OutputForm::RotaryCards)) {  // rotary cards: copies per name
        auto* row = new QHBoxLayout;
        auto* slider = qel::ui::named(new QSlider(Qt::Horizontal, parent), pn::TrackBar);
        // At least one card per name, at most MaxRotaryCopies. The model's count is set before the
        // connect below, so it does not echo back to the model.
        slider->setRange(1, PrintNamesModel::MaxRotaryCopies);
        slider->setValue(model_.RotaryCopies());
        auto* copies = qel::ui::named(new QLabel(parent), pn::NumRolLabel);
        // The label starts empty; refreshSetupExtras writes the model's count into it.
        numRolLabel_ = copies;
        connect(slider, &QSlider::valueChanged, this, [this](int value) { act([this, value] { model_.TrackBarChange(value); }); });
        row->addWidget(slider, 1);
        row->addWidget(copies);
        form->addRow(new QLabel(QStringLiteral("Select number of cards to \nbe printed for each name:"), parent));
        form->addRow(row);
    } else if (pageOf(OutputForm::BarCodesForAttendance)) {  // bar codes for attendance: the stock, the church address, the label printer
        int row = 0;
        // insertRow from row 0 upward puts these four above the table's rows for this page, in the
        // order listed.
        for (const QString& name : {pn::rbBarCodeToBusCard, pn::rbBarCodeToLabel, pn::rbDymoReturnLabel,
                                    pn::cbPrintRetAddWithCard})
            form->insertRow(row++, button(name, parent));
        labelPrinterButtons(form, parent, pn::DymoBCPrinterSetupButton, pn::DymoBCSaveButton,
                            &PrintNamesModel::DymoBCSaveButtonClick);
    }
}

// Brings the grid's date list, its save button's caption and the rotary-copies label up to date
// with the model. qobject_cast of a null pointer gives null, so each part is skipped until its
// page has been built.
void TPrintNamesForm::refreshSetupExtras()
{
    if (auto* list = qobject_cast<QListWidget*>(gridList_)) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // The list is rebuilt only when its texts differ from the model's dates. Calling clear()
        // on every refresh would drop the current row that Remove reads.
        if (shown != model_.GridDates().Dates()) {
            list->clear();
            list->addItems(model_.GridDates().Dates());
        }
        // Looked up by name across the whole window, so the caption follows the model even though
        // no pointer to the button is kept.
        if (auto* save = findChild<QPushButton*>(pn::GridSaveButton))
            save->setText(model_.GridDates().SaveButtonCaption());
    }
    if (auto* copies = qobject_cast<QLabel*>(numRolLabel_))
        copies->setText(QString::number(model_.RotaryCopies()));
}

} // namespace qel::printing
