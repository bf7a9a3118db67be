#pragma once

// Where the guild windows and handlers send their requests: the game link, unless a test installed a sink.

class CRequestSink;

CRequestSink& GuildLink();
/// Null gives the game link back.
void SetGuildLink(CRequestSink* sink);
