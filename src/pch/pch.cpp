// Carries the shared precompiled header; the libraries and tests reuse it.
