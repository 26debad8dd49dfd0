// Project commands of the file menu and the layer command: filled by the
// project store and the layer panel.
#include "app/formtest.h"

namespace quarnel {

void Formtest::mnu_new_Click() {}
void Formtest::mnu_openpjxm_Click() {}
void Formtest::mnu_savepjxm_Click() {}

} // namespace quarnel
