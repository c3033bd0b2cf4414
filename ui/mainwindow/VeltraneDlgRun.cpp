#include <wx/utils.h>

#include <cstring>
#include <string>

#include "plan/Execute.h"
#include "store/Destinations.h"
#include "ui/mainwindow/DialogIds.h"
#include "ui/mainwindow/VeltraneDlg.h"
#include "ui/toolkit/DialogEnd.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"

void CVeltraneDlg::OnOK() {
    RunCounts counts;
    {
        // Only the progress window, made inside the run, takes input while the run lasts.
        wxWindowDisabler disabled;
        counts = ExecutePlan(model, listView);
    }
    SaveRemembered();
    Update();

    const std::string summary = RunSummaryText(counts);
    if (!model.renameLog.empty()) {
        const ui::Answer answer =
            ui::Prompter().MessageBox(summary, ui::Buttons::OkCancel, ui::Icon::Information);
        if (answer == ui::Answer::Cancel) {
            UndoRenames(model);
            RefreshPlan(kRebuildBoth);
            return;
        }
    } else {
        ui::Prompter().MessageBox(summary, ui::Buttons::Ok, ui::Icon::Information);
    }
    if (counts.failures == 0) {
        ui::EndDialogWith(*this, ids::kRun);
        return;
    }
    // The rows showed the outcome while the summary was read. Left as they are, a second run
    // would carry out the old plan again, and every file already renamed would fail: the list
    // is planned anew from the files as they are now.
    RefreshPlan(kRebuildBoth);
}

void CVeltraneDlg::OnCancel() {
    SaveRemembered();
    ui::EndDialogWith(*this, ids::kCancel);
}

void CVeltraneDlg::SaveRemembered() {
    const int error = SaveDestinations(model, store);
    if (error == 0) {
        return;
    }
    const std::string path = store.GetCurrentEngine()->GetFile()->GetPath();
    ui::Prompter().MessageBox(ui::texts::TableNotSaved(path, std::strerror(error)), ui::Buttons::Ok,
                              ui::Icon::Information);
}
