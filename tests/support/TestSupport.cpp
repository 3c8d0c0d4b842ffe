// Shared helpers for the tests live here as they are needed.
