#pragma once
// The platform services the window relies on, each replaceable: tests answer the dialogs,
// record the error boxes and count the tones instead of showing or sounding them.

#include "app/command.h"
#include "sound/tone.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace lumera {

struct Services {
    // The error tone (an error report sounds beep(400, 100)).
    std::unique_ptr<Tone> tone;
    // The application's error box: shows the message of an error that ended a command, modal.
    ErrorBox errorBox;
    // The modal text dialog: the edited text on OK, nothing on Cancel.
    std::function<std::optional<QString>(const QString& caption, const QString& prompt,
                                         const QString& text)>
        inputBox;
    // The modal file dialog for saving: offers `path` (folder and file name) with the file type
    // `filter`; the chosen path on Save, nothing on Cancel.
    std::function<std::optional<QString>(const QString& caption, const QString& path,
                                         const QString& filter)>
        saveFileBox;
    // The modal file dialog for opening: starts in `folder` with the file type `filter`; the
    // chosen path on Open, nothing on Cancel.
    std::function<std::optional<QString>(const QString& caption, const QString& folder,
                                         const QString& filter)>
        openFileBox;
    // The modal question before work that is not saved would be lost: save it first, throw it
    // away, or do nothing.
    enum class Unsaved { Save, Discard, Cancel };
    std::function<Unsaved(const QString& title, const QString& question)> askUnsaved;
};

// The save dialog of saveFileBox over `parent`: Qt's file dialog, which lets a name longer than
// the file system takes through to the save, where it is reported; a name without a suffix gets
// the filter's first (".png" for "(*.png)").
std::optional<QString> askSaveFile(QWidget* parent, const QString& caption, const QString& path,
                                   const QString& filter);

// The real ones: the audio output, a message box, an input dialog and Qt's file dialog.
Services defaultServices();

}  // namespace lumera
