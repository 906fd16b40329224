#pragma once
// A fresh self-signed certificate for 127.0.0.1 and its key, as PEM files in a folder: what a
// server shows that no certificate authority vouches for. Made with OpenSSL at run time, so
// nothing secret is committed.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace testsupport {

struct SelfSignedCert {
  std::filesystem::path certFile;
  std::filesystem::path keyFile;

  // False when OpenSSL cannot make one (the caller then skips).
  bool make(const std::filesystem::path& folder) {
    certFile = folder / "cert.pem";
    keyFile = folder / "key.pem";
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
      ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
      X509_gmtime_adj(X509_getm_notBefore(cert), -60);
      X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
      X509_set_pubkey(cert, key);
      X509_NAME* name = X509_get_subject_name(cert);
      X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                 0);
      X509_set_issuer_name(cert, name);
      X509V3_CTX ctx;
      X509V3_set_ctx_nodb(&ctx);
      X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
      if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
        X509_add_ext(cert, san, -1);
        X509_EXTENSION_free(san);
      }
      ok = X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok)
      ok = write(keyFile, [&](FILE* f) { return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr); });
    if (ok) ok = write(certFile, [&](FILE* f) { return PEM_write_X509(f, cert); });
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
  }

 private:
  template <class F>
  static bool write(const std::filesystem::path& file, F&& body) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool ok = body(f) == 1;
    std::fclose(f);
    return ok;
  }
};

}  // namespace testsupport
