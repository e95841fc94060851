#include "LoopbackHttpServer.h"

namespace
{
    constexpr int pollMs = 20;
    constexpr int requestReadLimitMs = 20000;   // generous: a loaded machine may be slow to send
    constexpr int stallLimitMs = 60000;
    // A trickle of 4 bytes every pollMs: 200 bytes a second keep a client's low-speed time-out
    // (100 bytes a second, libcurl's as the application framework sets it) from ending the
    // answer, while a client that waits to fill a 4 kB buffer waits 20 s.
    constexpr int trickleBytes = 4;

    juce::String reasonPhrase (int status)
    {
        switch (status)
        {
            case 200: return "OK";
            case 204: return "No Content";
            case 302: return "Found";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default:  return "Status";
        }
    }

    void writeText (juce::StreamingSocket& connection, const juce::String& text)
    {
        connection.write (text.toRawUTF8(), (int) text.getNumBytesAsUTF8());
    }
}

LoopbackHttpServer::LoopbackHttpServer()
    : juce::Thread ("Loopback HTTP")
{
    if (socket.createListener (0, "127.0.0.1"))
        startThread();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stopThread (5000);
    socket.close();
}

juce::URL LoopbackHttpServer::getAddress (const juce::String& folder) const
{
    return juce::URL ("http://127.0.0.1:" + juce::String (getPort()) + "/" + folder);
}

void LoopbackHttpServer::setAnswer (const juce::String& path, const Answer& answer)
{
    const juce::ScopedLock sl (lock);
    answers[path] = answer;
}

juce::StringArray LoopbackHttpServer::getRequestedPaths() const
{
    const juce::ScopedLock sl (lock);
    return requestedPaths;
}

LoopbackHttpServer::Answer LoopbackHttpServer::findAnswer (const juce::String& path) const
{
    const juce::ScopedLock sl (lock);
    const auto found = answers.find (path);

    if (found != answers.end())
        return found->second;

    Answer notFound;
    notFound.status = 404;
    notFound.body = "<html><body>No such page here</body></html>";
    return notFound;
}

//==============================================================================
void LoopbackHttpServer::run()
{
    while (! threadShouldExit())
    {
        const auto ready = socket.waitUntilReady (true, pollMs);

        // The listener has failed: no connection can come any more.
        if (ready < 0)
            return;

        if (ready == 0)
            continue;

        std::unique_ptr<juce::StreamingSocket> connection (socket.waitForNextConnection());

        if (connection != nullptr)
            serve (*connection);
    }
}

void LoopbackHttpServer::serve (juce::StreamingSocket& connection)
{
    const auto path = readRequestPath (connection);

    if (path.isEmpty())
        return;

    {
        const juce::ScopedLock sl (lock);
        requestedPaths.add (path);
    }

    const auto answer = findAnswer (path);

    if (answer.stall == Answer::Stall::beforeAnswer)
    {
        holdOpen (connection, false);
        return;
    }

    const auto bodySize = (int) answer.body.getNumBytesAsUTF8();
    const auto announcedSize = answer.stall == Answer::Stall::none ? bodySize
                             : bodySize + (answer.stall == Answer::Stall::trickle ? 100000000 : 1000);

    writeText (connection, "HTTP/1.1 " + juce::String (answer.status) + " " + reasonPhrase (answer.status) + "\r\n"
                           "Content-Type: text/plain; charset=utf-8\r\n"
                           "Content-Length: " + juce::String (announcedSize) + "\r\n"
                           "Connection: close\r\n"
                           + answer.extraHeaders
                           + "\r\n"
                           + answer.body);

    if (answer.stall != Answer::Stall::none)
        holdOpen (connection, answer.stall == Answer::Stall::trickle);
}

juce::String LoopbackHttpServer::readRequestPath (juce::StreamingSocket& connection)
{
    juce::MemoryBlock request;
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) requestReadLimitMs;

    while (! threadShouldExit() && juce::Time::getMillisecondCounter() < deadline)
    {
        if (request.toString().contains ("\r\n\r\n"))
        {
            // "GET /path HTTP/1.1"
            const auto firstLine = request.toString().upToFirstOccurrenceOf ("\r\n", false, false);
            return firstLine.fromFirstOccurrenceOf (" ", false, false).upToLastOccurrenceOf (" ", false, false);
        }

        const auto ready = connection.waitUntilReady (true, pollMs);

        if (ready < 0)
            break;

        if (ready == 0)
            continue;

        char buffer[1024];
        const auto numRead = connection.read (buffer, (int) sizeof (buffer), false);

        if (numRead <= 0)
            break;

        request.append (buffer, (size_t) numRead);
    }

    return {};
}

void LoopbackHttpServer::holdOpen (juce::StreamingSocket& connection, bool trickle)
{
    // Until the client gives up (closes its end) or the server stops.
    ++numStalled;
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) stallLimitMs;
    const juce::String filler (juce::String::repeatedString (" ", trickleBytes));

    while (! threadShouldExit() && juce::Time::getMillisecondCounter() < deadline)
    {
        const auto ready = connection.waitUntilReady (true, pollMs);

        if (ready < 0)
            break;

        if (ready == 0)
        {
            if (trickle && connection.write (filler.toRawUTF8(), trickleBytes) != trickleBytes)
                break;

            continue;
        }

        char buffer[256];

        if (connection.read (buffer, (int) sizeof (buffer), false) <= 0)
            break;
    }

    --numStalled;
}
