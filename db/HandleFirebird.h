#pragma once
// One attachment, transaction or statement handle of the Firebird client, released by its own
// client function when the owner ends. The client keeps the handle's address, so it never moves.
#include <functional>

#include "db/ApiFirebird.h"

namespace db {

class HandleFirebird {
public:
    using Liberador = std::function<void(api::ISC_STATUS* status, api::FB_API_HANDLE* handle)>;

    explicit HandleFirebird(Liberador liberador) : liberador_(std::move(liberador)) {}
    HandleFirebird(const HandleFirebird&) = delete;
    HandleFirebird& operator=(const HandleFirebird&) = delete;
    ~HandleFirebird() {
        // Nothing can be done about a failed release at this point (a broken connection, for
        // one): the client has then already dropped the handle on its side.
        api::ISC_STATUS status[api::ISC_STATUS_LENGTH] = {};
        if (valor_) liberador_(status, &valor_);
    }

    // For the client functions that fill or use the handle.
    api::FB_API_HANDLE* Endereco() { return &valor_; }

private:
    api::FB_API_HANDLE valor_ = 0;
    Liberador liberador_;
};

}  // namespace db
