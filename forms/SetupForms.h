// The setup's three windows made in their fixed order and wired to each other: the one
// place that knows which dialog the main window opens for what.
#pragma once

namespace ui {
class Application;
}

// When the two dialogs are made: the program makes them once the main window shows (it
// then appears sooner); a test that looks at all three at once makes them at once.
enum class DialogsMade { AfterMainShows, Now };

// Makes Form2 (the main window), then Form3 and FormLicencjaE, with the main window's
// doors to both dialogs.
void CreateSetupForms(ui::Application& application, DialogsMade dialogs = DialogsMade::AfterMainShows);
