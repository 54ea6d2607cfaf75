#pragma once

#include <QString>

namespace qel::printing {

class PrintNamesModel;

// The answers of the newsletter-labels wizard, with the wizard's preset answers.
struct NewsLabelsAnswers {
    enum Group { AllNames = 0, MemberHouseholds = 1, NonMemberHouseholds = 2 };
    enum Labels { Laser2Up = 0, Laser3Up = 1, LabelPrinter = 2 };
    int group = AllNames;
    int labels = Laser3Up;
    bool spouse = true;
    bool titles = true;
    bool formalNames = false;  // "Goes By (informal name)"
    bool labelText = true;
    bool bulkMail = false;     // "Zip order for bulk mail"
    bool screen = true;        // view on the screen first
};

// The summary of the last page: the phrases of the answers in the wizard's order.
QString NewsLabelsSummary(const NewsLabelsAnswers& answers);

// "Finish": sets the newsletter group ("Newsletter list", "Households") and the labels' choices,
// leaves every other criterion as it is and shows the Print Control page; printing is left to
// the user. The window is untouched before, so Cancel leaves it as it was.
void ApplyNewsLabels(PrintNamesModel& window, const NewsLabelsAnswers& answers);

} // namespace qel::printing
