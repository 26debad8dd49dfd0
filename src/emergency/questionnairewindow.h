#pragma once
// The main window's questionnaire: found among the window's children, so that the
// window itself needs no member for it.

namespace quarnel {
class Formtest;
}

namespace quarnel::emergency {

class FormYJNL;

//! The window's open questionnaire; null when none is open (a closed one awaiting its
//! deletion does not count).
FormYJNL* openQuestionnaire(Formtest& window);

//! Closes the open questionnaire without asking (a project load, the window's unload);
//! unsaved scores are dropped.
void unloadQuestionnaire(Formtest& window);

}  // namespace quarnel::emergency
