#pragma once

// Where the castle, siege and battle-ground windows send their requests: the game link, unless a test installed a
// sink.

class CRequestSink;

CRequestSink& SiegeLink();
/// Null gives the game link back.
void SetSiegeLink(CRequestSink* sink);
