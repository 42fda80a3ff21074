/*
 * Makes a key and a certificate in memory, signs the one with the other and serves `/` from a
 * thread of its own. The constructor returns only when the server is running, and the destructor
 * stops it before joining.
 */
#include "support/untrusted_server.h"

#include <httplib.h>
#include <openssl/ec.h>
#include <openssl/x509.h>

UntrustedServer::UntrustedServer() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last because the signature covers the name, dates and key set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    server = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
    server->Get("/", [](const httplib::Request&, httplib::Response&) {});
    // Binding happens before the thread starts, so a failure throws here and `Url` has its port.
    port = server->bind_to_any_port("127.0.0.1");
    if (port < 0) throw std::runtime_error("Cannot listen on loopback");
    listener = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::yield();
}

UntrustedServer::~UntrustedServer() {
    server->stop();
    listener.join();
}
