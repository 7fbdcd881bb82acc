#include "engine/base/OpenSsl.h"

#include <openssl/crypto.h>

namespace eng {

void StartOpenSsl() {
    // A failure here leaves OpenSSL to set itself up at its first use; the save codec reports
    // what then does not work, naming it.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
}

}  // namespace eng
