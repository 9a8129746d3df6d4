#include "timer/OtherProjectChoice.h"

#include "edit/TSelectClientProjectForm.h"
#include "platform/ModalSeam.h"

std::optional<TimerRun> ChooseOtherProject(QWidget* parent) {
    TSelectClientProjectForm picker(parent);
    if (ExecModal(picker) != QDialog::Accepted || picker.SelectedProjectKey().isEmpty())
        return std::nullopt;
    TimerRun project;
    project.projectKey = picker.SelectedProjectKey();
    project.projectName = picker.SelectedProjectName();
    project.clientKey = picker.SelectedClientKey();
    project.clientName = picker.SelectedClientName();
    project.rate = picker.SelectedRate();
    return project;
}
