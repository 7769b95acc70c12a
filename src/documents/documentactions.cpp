/*
 * Holds one program-wide set of hooks, which each install replaces whole.
 */
#include "documents/documentactions.h"

namespace melvork {

namespace {

DocumentActions &installed()
{
    // Built on first call, with every hook empty until an install.
    static DocumentActions a;
    return a;
}

} // namespace

void setDocumentActions(DocumentActions actions)
{
    installed() = std::move(actions);
}

const DocumentActions &documentActions()
{
    return installed();
}

} // namespace melvork
