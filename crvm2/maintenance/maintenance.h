#pragma once
// The maintenance utilities that restructure a company's numbers and defaults.

namespace crvm2 {

void ChangeGLAccount();
void ChangeGLExceptions();
void ChangeGLExceptionsDetail();
void ChangeJobNumber();
void ForceJCDefaults();
void SelectDictionary();

} // namespace crvm2
