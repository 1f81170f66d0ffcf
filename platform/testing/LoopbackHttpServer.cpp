/*
 * Serves a FakeHttpService or a test's own routes through cpp-httplib on a thread of its own. The
 * constructor works in a fixed order: create the server, with the shared test certificate for TLS,
 * register the routes, bind, then listen. For a FakeHttpService each request goes through Answer
 * on a server thread, which turns it into a FakeRequest and writes the FakeAnswer back, faults
 * included. The destructor shares only the stop flag, its mutex and its condition variable with
 * waiting answers, and uses them to wake these before it joins the thread.
 */
#include "platform/testing/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform::Testing {

namespace {

using namespace std::chrono_literals;

// Turns an OpenSSL free function into a deleter type. The function is part of the type, so the
// smart pointers below store no extra pointer and free their object on every way out, a throwing
// Check included.
template <class T, void (*Free)(T*)>
struct OpenSslFree {
    void operator()(T* p) const noexcept { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, OpenSslFree<X509, X509_free>>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, OpenSslFree<X509_EXTENSION, X509_EXTENSION_free>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

// A self-signed certificate for 127.0.0.1 and localhost with a fresh P-256 key, valid from an
// hour ago for a week: only this process's tests trust it, nothing of it is kept.
class TestCertificate {
public:
    TestCertificate() {
        char pattern[] = "/tmp/parlorama-tls-XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array. The folder it creates is open to the current user only.
        Check(mkdtemp(pattern) != nullptr, "test certificate: no temporary folder");
        folder_ = pattern;
        certFile_ = (folder_ / "server.pem").string();
        keyFile_ = (folder_ / "server.key").string();

        KeyPtr key(EVP_EC_gen("P-256"));
        Check(key != nullptr, "test certificate: key");
        CertPtr cert(X509_new());
        Check(cert != nullptr, "test certificate: certificate");
        // The version field counts from zero: 2 means X.509 version 3, the one that allows
        // extensions.
        Check(X509_set_version(cert.get(), 2) == 1, "test certificate: version");
        Check(ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(getpid())) == 1, "test certificate: serial");
        Check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr, "test certificate: start");
        Check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600) != nullptr, "test certificate: end");
        Check(X509_set_pubkey(cert.get(), key.get()) == 1, "test certificate: public key");
        X509_NAME* name = X509_get_subject_name(cert.get());
        Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Parlorama test server"), -1,
                                         -1, 0) == 1,
              "test certificate: name");
        // The issuer is the subject itself, as a self-signed certificate needs. The name therefore
        // has to be complete before this line.
        Check(X509_set_issuer_name(cert.get(), name) == 1, "test certificate: issuer");
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // The certificate is both issuer and subject of its extensions. The "hash" key identifier
        // below is computed from the subject's public key, which must be set by now.
        X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
        // CA:TRUE and keyCertSign let a client use this certificate as its own trust anchor. The
        // host check reads the alternative names, where an address needs an IP entry: a DNS entry
        // would not match 127.0.0.1.
        const std::pair<int, const char*> extensions[] = {
            {NID_basic_constraints, "critical,CA:TRUE"},
            {NID_key_usage, "critical,digitalSignature,keyCertSign"},
            {NID_ext_key_usage, "serverAuth"},
            {NID_subject_key_identifier, "hash"},
            {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
        };
        for (const auto& [nid, value] : extensions) {
            ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
            Check(extension != nullptr && X509_add_ext(cert.get(), extension.get(), -1) == 1, "test certificate: extension");
        }
        // Signing comes after every field and extension, since the signature covers them all.
        // X509_sign returns the signature's length, hence the test for more than 0 and not for 1.
        Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "test certificate: signature");

        // No cipher and no passphrase are given, so the key is written unencrypted and the server
        // can load it without a prompt.
        Write(keyFile_, [&](FILE* f) { return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; });
        Write(certFile_, [&](FILE* f) { return PEM_write_X509(f, cert.get()) == 1; });
    }
    ~TestCertificate() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there, so that it does not
        // throw out of the destructor.
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would name the same folder, and the first of the two destroyed would delete the files
    // of the other.
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    const std::string& CertFile() const noexcept { return certFile_; }
    const std::string& KeyFile() const noexcept { return keyFile_; }

private:
    template <class F>
    static void Write(const std::string& path, F write) {
        FILE* file = std::fopen(path.c_str(), "w");
        Check(file != nullptr, "test certificate: file");
        const bool written = write(file);
        // The file is closed before anything can throw, whether or not the write succeeded. fclose
        // flushes the buffer, so an error such as a full disk may show only here.
        Check(std::fclose(file) == 0 && written, "test certificate: writing");
    }

    std::filesystem::path folder_;
    std::string certFile_;
    std::string keyFile_;
};

// Made when the first TLS server asks for it and shared by all later ones. The static is destroyed
// at normal process exit, which removes the folder.
const TestCertificate& Certificate() {
    static const TestCertificate certificate;
    return certificate;
}

// Matches the exact, case-sensitive name; any other method, such as PATCH, gives nullopt.
std::optional<HttpMethod> MethodOf(const std::string& name) {
    for (const HttpMethod method : {HttpMethod::Get, HttpMethod::Head, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete})
        if (MethodName(method) == name) return method;
    return std::nullopt;
}

// cpp-httplib adds these to what arrived.
bool IsServerMade(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

}  // namespace

// The lambda may capture this early because the delegated constructor calls it only after server_
// is set. Serve registers on server_, hence the unused parameter.
LoopbackHttpServer::LoopbackHttpServer(FakeHttpService& service, Security security)
    : LoopbackHttpServer([this, &service](httplib::Server&) { Serve(service); }, security) {}

LoopbackHttpServer::LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes, Security security)
    : security_(security) {
    if (security == Tls) {
        const TestCertificate& certificate = Certificate();
        caFile_ = certificate.CertFile();
        server_ = std::make_unique<httplib::SSLServer>(certificate.CertFile().c_str(), certificate.KeyFile().c_str());
        Check(server_->is_valid(), "The loopback TLS server refused the test certificate.");
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    routes(*server_);
    // One answer per connection: stopping never waits for an idle kept-alive one.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("No port on 127.0.0.1 for the loopback server.");
    // Binding came first, so port_ is known and Url() is usable as soon as the constructor
    // returns. The wait below lasts at most 1000 times 2 ms, about 2 s, and then goes on either
    // way.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Debian's 0.11 has no wait_until_ready.
    for (int i = 0; i < 1000 && !server_->is_running(); ++i) std::this_thread::sleep_for(2ms);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        const std::scoped_lock lock(stopMutex_);
        // The flag is set under the mutex. Otherwise a delayed answer that had just tested it, but
        // was not yet asleep, would miss the notification and sit out its whole delay.
        stopping_ = true;
    }
    stopped_.notify_all();
    // Delayed answers are woken before this, because the join below has to wait until the server
    // is done with the requests it is handling.
    server_->stop();
    thread_.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return std::string(IsTls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::shared_ptr<CurlTransport> LoopbackHttpServer::Transport() const {
    auto transport = std::make_shared<CurlTransport>();
    transport->SetPollWait(5ms);
    transport->SetCaFile(caFile_);
    return transport;
}

void LoopbackHttpServer::Serve(FakeHttpService& service) {
    // Before listening: cpp-httplib reads its handler lists without a lock.
    auto handler = [this, &service](const httplib::Request& request, httplib::Response& response) { Answer(service, request, response); };
    // The pattern matches every path, which leaves the routing to the service. cpp-httplib also
    // sends HEAD requests to the GET handlers, so HEAD needs no line of its own.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
}

void LoopbackHttpServer::Answer(FakeHttpService& service, const httplib::Request& request, httplib::Response& response) {
    const std::optional<HttpMethod> method = MethodOf(request.method);
    if (!method) {
        response.status = 405;
        return;
    }
    std::vector<HttpHeader> headers;
    for (const auto& [name, value] : request.headers)
        if (!IsServerMade(name)) headers.push_back({name, value});
    // The target is the path and query as they arrived, still encoded, so the service sees the
    // client's own encoding and decodes it itself.
    FakeAnswer answer = service.Handle(FakeRequest::FromTarget(*method, request.target, std::move(headers), request.body));
    if (answer.connectionFailed) {
        // The connection is made by now; only a closed port refuses one.
        ADD_FAILURE() << "A failed connection is an in-process fault; over libcurl use ClosedPortUrl.";
        response.status = 503;
        return;
    }

    if (answer.delay.count() > 0) {
        std::unique_lock lock(stopMutex_);
        // True means that the server is stopping; false means that the delay has passed and the
        // answer goes out as usual. The lock is released during the wait and again at the end of
        // this block, so the answer is written without it.
        if (stopped_.wait_for(lock, answer.delay, [this] { return stopping_; })) {
            response.status = 503;
            return;
        }
    }
    FakeResponse& fake = answer.response;
    response.status = fake.status;
    response.reason = fake.reason;
    std::string contentType = "text/plain";
    // The content type is handed over with the body below. Content-Length and Transfer-Encoding
    // are left out because cpp-httplib writes its own, depending on how the body is set.
    for (const HttpHeader& header : fake.headers) {
        if (HeaderNameEquals(header.name, "Content-Type")) contentType = header.value;
        else if (!HeaderNameEquals(header.name, "Content-Length") && !HeaderNameEquals(header.name, "Transfer-Encoding"))
            response.set_header(header.name, header.value);
    }
    // The providers run after this method has returned, so they share ownership of the body; a
    // reference to a local would dangle.
    auto body = std::make_shared<std::string>(std::move(fake.body));
    const std::size_t sent = answer.truncated ? body->size() / 2 : body->size();
    // Writes what is sent, then closes the connection early when truncated.
    auto provide = [body, sent, truncated = answer.truncated](std::size_t offset, httplib::DataSink& sink) {
        // The offset is the number of body bytes already written. Returning false makes
        // cpp-httplib give up the response and close the connection, which is how a truncated
        // answer ends.
        if (offset < sent && !sink.write(body->data() + offset, sent - offset)) return false;
        if (truncated) return false;
        // Not every sink carries a done function, and calling an empty one would throw.
        if (sink.done) sink.done();
        return true;
    };
    if (!answer.contentLength) {
        // Without a known length the body goes out in chunks, and done() marks its end.
        response.set_chunked_content_provider(contentType, [provide](std::size_t offset, httplib::DataSink& sink) { return provide(offset, sink); });
    } else if (answer.truncated) {
        // Announces the full size although the provider stops halfway: for 10 bytes the client is
        // promised 10, gets 5 and sees the connection close.
        response.set_content_provider(body->size(), contentType,
                                      [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) { return provide(offset, sink); });
    } else if (!body->empty()) {
        response.set_content(*body, contentType);
    }
}

std::string ClosedPortUrl(std::string_view path) {
    // A TCP socket bound and not listening answers every connection attempt with a reset.
    static const int port = [] {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        Check(socket >= 0, "no socket for a closed port");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        Check(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0,
              "no port to keep closed");
        return static_cast<int>(ntohs(address.sin_port));  // the socket stays open for the process
    }();
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace Platform::Testing
