// The emergency-capability questionnaire's commands of the main window.
#include "app/formtest.h"

namespace quarnel {

void Formtest::mnu_yjdc_Click() {}
void Formtest::mnu_yjout_Click() {}

} // namespace quarnel
