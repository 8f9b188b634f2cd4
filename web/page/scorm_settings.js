// The block of the page in an exam's SCORM package that carries the package's settings: its id,
// and its text on this page. It makes the page a package's exam. Imports nothing, so that the
// site's build reads it under Node too.

export const SETTINGS_BLOCK = "lumitrak-scorm";

// The package's settings when this page is a package's exam; null otherwise.
export function packageSettings() {
  return document.getElementById(SETTINGS_BLOCK)?.textContent ?? null;
}
