// "Pledge Statement Options": it shows the four pledge options, OK stores the choices and any
// other close leaves them as they were.

#include "contributions/state/ContributionsState.h"
#include "contributions/statements/TPledgeStatementOptionsForm.h"
#include "platform/ui/ModalShow.h"

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace qel::contributions;

namespace {

// Mirrors the four stored pledge options. The defaulted equality lets a single EXPECT_EQ compare
// all four at once.
struct Options {
    int pledgerMode, alternative;
    bool showNonPledge, unpaid;
    bool operator==(const Options&) const = default;
};

// Reads the four options from the shared contributions state, in the field order of Options.
Options current()
{
    return {Contributions().PledgerMode, Contributions().NonPledgerAlternative, Contributions().ShowNonPledgeGiving,
            Contributions().UnpaidBalanceWording};
}

// Writes all four options into the shared state before a form is built, so the form can be checked
// for showing them.
void set(const Options& o)
{
    Contributions().PledgerMode = o.pledgerMode;
    Contributions().NonPledgerAlternative = o.alternative;
    Contributions().ShowNonPledgeGiving = o.showNonPledge;
    Contributions().UnpaidBalanceWording = o.unpaid;
}

} // namespace

TEST(PledgeStatementOptions, ShowsTheOptionsAndOKStoresTheChoices)
{
    // The two starting sets differ in every field, so each control is shown to follow the stored
    // value and not a fixed default.
    for (const Options& start : {Options{0, 0, false, false}, Options{1, 3, true, true}}) {
        set(start);
        TPledgeStatementOptionsForm form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Pledge Statement Options"));
        EXPECT_EQ(form.AlsoAlternativeRadio->isChecked(), start.pledgerMode == 1);
        EXPECT_EQ(form.OnlyPledgeRadio->isChecked(), start.pledgerMode == 0);
        // Exactly one of the five alternative radios is checked: the one whose index is the stored
        // alternative.
        for (int alternative = 0; alternative < 5; ++alternative)
            EXPECT_EQ(form.AlternativeRadios[alternative]->isChecked(), alternative == start.alternative);
        EXPECT_EQ(form.ShowNonPledgeCheck->isChecked(), start.showNonPledge);
        EXPECT_EQ(form.UnpaidBalanceRadio->isChecked(), start.unpaid);
        EXPECT_EQ(form.AmountRemainingRadio->isChecked(), !start.unpaid);
    }

    set({0, 0, false, false});
    TPledgeStatementOptionsForm form;
    form.AlsoAlternativeRadio->setChecked(true);
    form.AlternativeRadios[4]->setChecked(true);
    form.ShowNonPledgeCheck->setChecked(true);
    form.UnpaidBalanceRadio->setChecked(true);
    // OK accepts the dialog and writes all four choices back, including alternative index 4, the
    // last radio.
    form.OKButtonClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(current(), (Options{1, 4, true, true}));
}

TEST(PledgeStatementOptions, ClosingOtherwiseChangesNothing)
{
    set({1, 2, true, false});
    // Stands in for a user who changes every control away from the stored values and then rejects
    // the dialog.
    qel::ui::ModalShowOverride user([](QDialog& dialog) {
        auto& form = static_cast<TPledgeStatementOptionsForm&>(dialog);
        form.OnlyPledgeRadio->setChecked(true);
        form.AlternativeRadios[0]->setChecked(true);
        form.ShowNonPledgeCheck->setChecked(false);
        form.UnpaidBalanceRadio->setChecked(true);
        dialog.reject();
        return int(QDialog::Rejected);
    });
    // A null parent is enough here: the dialog is run through the override above and never reaches
    // the screen.
    ShowPledgeStatementOptions(nullptr);
    EXPECT_EQ(current(), (Options{1, 2, true, false}));
}
