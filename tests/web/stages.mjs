// Tests that play one run of the page in order, each stage building on the one before: after a failure
// the later stages are skipped rather than failed again.
import { test } from 'node:test';

export function stagedTests() {
  let failedEarlier = false;
  return function stage(name, body) {
    test(name, async (t) => {
      if (failedEarlier) return t.skip('an earlier stage failed');
      try {
        await body(t);
      } catch (error) {
        failedEarlier = true;
        throw error;
      }
    });
  };
}
