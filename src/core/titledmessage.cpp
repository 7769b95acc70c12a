/*
 * The overloads without a service fetch messages(), and all calls end in the first say, which adds
 * the title.
 */
#include "core/titledmessage.h"

#include "core/state.h"

namespace melvork {

int say(MessageService &service, const QString &text, int style)
{
    // The untrimmed value is passed: after baslikyaz, 13 characters and 7 blanks.
    return service.show(text, style, g().messageTitle.value());
}

int say(const QString &text, int style)
{
    return say(messages(), text, style);
}

bool ask(MessageService &service, const QString &text, int style)
{
    return say(service, text, style) == mbr::Yes;
}

bool ask(const QString &text, int style)
{
    return ask(messages(), text, style);
}

void refuse(MessageService &service, const QString &text)
{
    say(service, text, mb::OkOnly | mb::Critical);
}

void refuse(const QString &text)
{
    refuse(messages(), text);
}

} // namespace melvork
