#include "core/state.h"

#include "data/company.h"
#include "data/dberror.h"
#include "platform/folders.h"
#include "platform/messages.h"

namespace melvork {

void State::reset()
{
    *this = State();
}

State &g()
{
    static State state;
    return state;
}

void prgadi()
{
    g().programFolderName = QStringLiteral("Melvork");
}

void paryolu()
{
    g().paramFolder = paramFolder();
}

void resimyolu()
{
    g().imageFolder = imageFolder();
}

void baslikyaz()
{
    g().messageTitle = QStringLiteral("M E L V O R K");
}

std::shared_ptr<Database> openCurrentCompany()
{
    try {
        return openCompanyDatabase(g().dataFolder);
    } catch (const DbError &) {
        return nullptr;
    }
}

} // namespace melvork
