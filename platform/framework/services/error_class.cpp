#include "platform/framework/services/error_class.h"

#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"

namespace crv {

ErrorStatus& errorStatus()
{
    thread_local ErrorStatus status;
    return status;
}

namespace {
thread_local RepeatedFailures* gathering = nullptr;
}

void RepeatedFailures::add(const std::string& text)
{
    for (auto& [t, n] : seen_)
        if (t == text) {
            ++n;
            return;
        }
    seen_.emplace_back(text, 1);
}

std::vector<std::string> RepeatedFailures::messages() const
{
    std::vector<std::string> out;
    for (const auto& [t, n] : seen_)
        out.push_back(n == 1 ? t : t + " (" + std::to_string(n) + " times)");
    return out;
}

ErrorClass::Run::Run(ErrorClass& errors) : errors_(errors), outer_(gathering) { gathering = &failures_; }

ErrorClass::Run::~Run()
{
    gathering = outer_;
    for (const std::string& m : failures_.messages())
        errors_.show(0, m, "Error", Icon::Exclamation, button::Ok, button::Ok);
}

ErrorClass::~ErrorClass() { kill(); }

void ErrorClass::init()
{
    setProcedureNameTarget(this);
    installed_ = true;
}

void ErrorClass::kill()
{
    if (installed_)
        setProcedureNameTarget(nullptr);
    installed_ = false;
}

void ErrorClass::setProcedureName(std::string_view name) { names_[thread()] = std::string(name); }

std::string ErrorClass::procedureName() const
{
    auto it = names_.find(thread());
    return it == names_.end() ? std::string() : it->second;
}

int ErrorClass::show(int number, const std::string& text, const std::string& caption, Icon icon, int buttons, int defaultButton)
{
    ErrorStatus& st = errorStatus();
    st.number = number;
    st.errorCode = data::errorCode();
    st.text = text;
    st.procedure = procedureName();
    st.answer = crv::message(text, caption, icon, buttons, defaultButton);
    return st.answer;
}

int ErrorClass::message(int number, std::string_view t1, std::string_view t2)
{
    auto w = standardWarning(number, t1, t2);
    if (!w)
        return 0;
    int answer = show(number, w->text, w->caption, w->icon, w->buttons, w->defaultButton);
    bool ends = !w->endText.empty() && (!w->endsOnNo || answer == button::No);
    if (ends && halt)
        halt(w->endText);
    return number == 2 && answer != button::No ? button::Yes : answer;
}

int ErrorClass::fileMessage(std::string_view after)
{
    std::string text = data::errorCode() == data::FileSystemErr ? data::fileError() : data::errorText(data::errorCode());
    text += after;
    return show(0, text, "Error", Icon::Exclamation, button::Ok, button::Ok);
}

int ErrorClass::fileError(int code, std::string_view operation, std::string_view file)
{
    const std::string text = fileErrorMessage(code, operation, file);
    if (gathering) {
        ErrorStatus& st = errorStatus();
        st = {0, data::errorCode(), text, procedureName(), button::Ok};
        gathering->add(text);
        return button::Ok;
    }
    return show(0, text, "Error", Icon::Exclamation, button::Ok, button::Ok);
}

int ErrorClass::restricted(std::string_view, std::string_view child, bool deleting)
{
    return message(deleting ? 13 : 12, child);
}

} // namespace crv
