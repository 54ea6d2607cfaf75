#pragma once

// Folder choice and training videos: the Core routines that reach the user or the desktop.

#include <QString>

#include <optional>

namespace qel::core {

// The folder the user chooses, or an empty text when the choice is cancelled.
QString BrowseForFolder(const QString& title, const QString& startFolder = QString());

// The folder the user chooses for a record that keeps `width` characters; nothing when the choice
// is cancelled or when the folder, with its closing separator, would not fit (the user is told: a
// path cut short names another folder).
std::optional<QString> ChooseFolderThatFits(const QString& title, const QString& startFolder, int width);

// Opens an online training video (any web address) in the default browser. Only http and https
// addresses are opened; false when refused or when the desktop cannot open it.
bool ShowOnlineTrainingVideo(const QString& address);

// The video file in `folder` that stands for the local training video `program` (its name as the
// callers give it, such as "FamilyNameField.exe"): a file of the same base name with a video
// extension. Nothing when there is none.
std::optional<QString> LocalTrainingVideoFile(const QString& folder, const QString& program);

// Opens the local training video `program` of VideoFolder (see LocalTrainingVideoFile) with the
// desktop's viewer; no file is ever run as a program. When there is no such video, or the desktop
// cannot open it, the user is told so under `caption`; false then.
bool RunLocalTrainingVideo(const QString& program, const QString& caption);

// The web page of the training video whose local program is `localProgram`.
QString OnlineTrainingVideoAddress(const QString& localProgram);
// Shows a training video as the workstation is set up for: online when WebVideoEnabled, else the
// local video; the user is told under `title` when it cannot be opened.
void ShowTrainingVideo(const QString& localProgram, const QString& title);

} // namespace qel::core
