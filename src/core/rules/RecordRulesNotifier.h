#pragma once

// What the record rules ask of the window that works on the shared tables. The rules know no
// window: each request is a signal, and the window named in the comment listens to it while it is
// open. A request that no window hears does nothing.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace qel::core {

class RecordRulesNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The events window's event box text, given to a new cast row; empty while no events window
    // supplies it.
    std::function<QString()> CurrentCastEvent;

signals:
    // Records window: a family became current. Hide the hint label when it has members, show the
    // "Interest File Family" label as the flag says, rebuild the member tabs with tab 1.
    void NamesFamilyScrolled(int memberCount, bool interestFileFamily);
    // Records window: a new family row; focus the family-name box.
    void NamesFamilyInserted();
    // Records window: the family edit was cancelled; with members, enable the tabs, hide the hint.
    void NamesFamilyCancelled(int memberCount);
    // Records window: a new person row. Tick the include-in-directory box as given, show the
    // offices list, and focus the title box.
    void NamesPersonInserted(bool includeInDirectory);

    // Interest-file window: a family became current (hide the hint with members, rebuild the tabs
    // with tab 1); a new family (focus the family-name box); a new person (focus the title box).
    void InterestFamilyScrolled(int memberCount);
    void InterestFamilyInserted();
    void InterestPersonInserted();
    // Interest-file window: the items of the decisions and materials boxes; each box's text is its
    // first item.
    void InterestListsChanged(const QStringList& decisions, const QStringList& materials);

    // Pictorial-directory definition: show the picture file, or clear the picture when empty.
    void PicDirPictureChanged(const QString& pictureFile);
    // Delete family / individual pictures: show this existing picture file.
    void FamilyPictureFound(const QString& pictureFile);
    void IndividualPictureFound(const QString& pictureFile);

    // Organizations window: a new organization; focus the name box.
    void OrganizationInserted();

    // Pledge window: recalculate the suggested payment and the progress; after a scroll also focus
    // the year box.
    void PledgeScrolled();
    void PledgePosted();

    // Offices window: a new committee; its grid goes to "Comm Title" and takes the focus.
    void CommitteeInserted();

    // Worship window: enable or disable the name-lookup and phone-entry buttons for the current
    // element's participant type.
    void WorshipElementButtons(bool nameLookupEnabled, bool phoneEntryEnabled);
    // Worship window: a new event ("Event Name"), group ("Group Name", focused) or praise ("Name").
    void WorshipEventInserted();
    void WorshipGroupInserted();
    void WorshipPraiseInserted();

    // Learning window: a new experience definition ("Experience"), topic ("Topic") or learning
    // row ("Experience", unless its third page is shown); the grid takes the focus.
    void LearningExperienceInserted();
    void LearningTopicInserted();
    void LearningRowInserted();

    // Places window, reservation page: the reservation's place is current in PlacesInfo; show it,
    // refresh the attendant fields and the reservation types, focus the close button.
    void ReservationScrolled();
    // A new reservation: clear the room list and the place box, drop the place list down.
    void ReservationInserted();

    // Visitation window: a new visit (grid to "Visit Date") and a posted visit (VisitPosted).
    void VisitInserted();
    void VisitPosted();
    // Individual attendance window: a new attendance row (grid to "Event Date").
    void AttendanceInserted();
};

} // namespace qel::core
