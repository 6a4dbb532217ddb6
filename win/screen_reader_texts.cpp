/*
 * Attaches names and descriptions to controls through one annotation service, which Services
 * fetches on demand and the destructor releases. Both setters do nothing when the service cannot
 * be had, so callers need not check.
 */
#include "win/screen_reader_texts.h"

#include <initguid.h>
#include <oleacc.h>

#include "win/on_demand_calls.h"

namespace velmor {

ScreenReaderTexts::~ScreenReaderTexts() {
  if (services_ != nullptr) services_->Release();
}

IAccPropServices* ScreenReaderTexts::Services() {
  // Asked once: without the service, screen readers just go without.
  if (!asked_) {
    // Set before the attempt, so a failure is remembered as well: services_ stays null and later
    // calls return it without trying again.
    asked_ = true;
    if (FAILED(CreateComObject(CLSID_AccPropServices, IID_IAccPropServices, reinterpret_cast<void**>(&services_)))) {
      services_ = nullptr;
    }
  }
  return services_;
}

void ScreenReaderTexts::SetName(HWND control, DWORD child, const std::wstring& name) {
  if (IAccPropServices* services = Services()) {
    services->SetHwndPropStr(control, OBJID_CLIENT, child, PROPID_ACC_NAME, name.c_str());
  }
}

void ScreenReaderTexts::SetDescription(HWND control, const std::wstring& description) {
  // Nothing to take away before anything was given: the service stays unloaded.
  if (description.empty() && services_ == nullptr) return;
  if (IAccPropServices* services = Services()) {
    if (description.empty()) {
      const MSAAPROPID property = PROPID_ACC_DESCRIPTION;
      // Removes the annotation, rather than setting an empty one, so the control's own description
      // applies again. The call takes an array, here of one property.
      services->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, &property, 1);
    } else {
      services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION, description.c_str());
    }
  }
}

}  // namespace velmor
