#pragma once

// Folder choice and training videos: the Core routines that reach the user or the desktop.

#include <QString>

#include <optional>

// The folder the user chooses, or an empty text when the choice is cancelled.
QString BrowseForFolder(const QString& title, const QString& startFolder = QString());

// The folder the user chooses for a record that keeps `width` characters; nothing when the choice
// is cancelled or when the folder, with its closing separator, would not fit (the user is told: a
// path cut short names another folder).
std::optional<QString> ChooseFolderThatFits(const QString& title, const QString& startFolder, int width);

// Opens an online training video (any web address) in the default browser. Only http and https
// addresses are opened; false when refused or when the desktop cannot open it.
bool ShowOnlineTrainingVideo(const QString& address);

// Opens the training video `fileName` of VideoFolder with the desktop's viewer for its type; the
// file is never run as a program. False when the desktop cannot open it.
bool RunLocalTrainingVideo(const QString& fileName);
