/*
 * Holds the one State object and fills its fixed names and folders; openCurrentCompany reads
 * g().dataFolder, which must be set before it.
 */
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

std::shared_ptr<Database> openCurrentCompany(QString *error)
{
    try {
        return openCompanyDatabase(g().dataFolder);
    } catch (const DbError &e) {
        // Only a DbError becomes a null result; another exception still reaches the caller.
        if (error)
            *error = e.message();
        return nullptr;
    }
}

} // namespace melvork
