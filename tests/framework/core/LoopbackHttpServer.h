#pragma once

#include <juce_core/juce_core.h>

#include <map>

/** A tiny HTTP server on 127.0.0.1 for tests: it answers one connection at a time with a
    canned answer per request path, and can hold a connection open without finishing its
    answer, to stand for a stalled service. Every wait in it is bounded.
*/
class LoopbackHttpServer : private juce::Thread
{
public:
    struct Answer
    {
        enum class Stall
        {
            none,         // the whole answer, then the connection is closed
            beforeAnswer, // nothing at all is sent
            inBody,       // the head and the body are sent, but the announced length is larger
            trickle       // like inBody, then a few more bytes of body every moment, too fast for a
                          // client's low-speed time-out and never reaching the announced length
        };

        int status = 200;
        juce::String body;
        juce::String extraHeaders;
        Stall stall = Stall::none;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    bool isListening() const noexcept                   { return socket.isConnected(); }
    int getPort() const noexcept                        { return socket.getBoundPort(); }

    /** http://127.0.0.1:<port>/<folder> */
    juce::URL getAddress (const juce::String& folder) const;

    /** Paths without an answer get a 404. */
    void setAnswer (const juce::String& path, const Answer& answer);

    /** The paths of the requests received so far, in order. */
    juce::StringArray getRequestedPaths() const;

    /** The number of connections whose stalled (or trickling) answer is being held open right now. */
    int getNumStalledConnections() const noexcept       { return numStalled; }

private:
    void run() override;
    void serve (juce::StreamingSocket& connection);
    juce::String readRequestPath (juce::StreamingSocket& connection);
    void holdOpen (juce::StreamingSocket& connection, bool trickle);
    Answer findAnswer (const juce::String& path) const;

    juce::StreamingSocket socket;
    mutable juce::CriticalSection lock;
    std::map<juce::String, Answer> answers;
    juce::StringArray requestedPaths;
    std::atomic<int> numStalled { 0 };
};
