/*
 * Keeps a process-wide pointer to the installed ContactSource; while it is null, GetContactSource
 * hands out a static NoContactSource whose lookups always fail.
 */
#include "core/contacts/contact_source.h"

namespace orvalo {
namespace {

ContactSource* installed = nullptr;

}  // namespace

bool NoContactSource::NextContact(int, int&, ExternalContact&) { return false; }

bool NoContactSource::FindContact(std::int32_t, int, ExternalContact&) { return false; }

ContactSource& GetContactSource() {
    static NoContactSource none;
    return installed != nullptr ? *installed : none;
}

void SetContactSource(ContactSource* source) { installed = source; }

}  // namespace orvalo
