#!/usr/bin/env python3
"""Turns vesk's results (CoNLL-U, every admitted reading in MISC Readings=)
into the cohorts of the CG stream format, so that vislcg3 and vesk apply
their rules to the same readings of the same words.

    cohorts.py < results.conllu > cohorts.txt

Each token is a cohort "<form>" with one reading a line: "lemma" UPOS and
its features as tags Name_Value (Case_Nom). A token without readings gets
one reading "form" X. Each sentence ends in the cohort "<¶>", the only
delimiter of the grammars of this folder.
"""
import sys


def readings_of(columns):
    misc = columns[9]
    for field in misc.split('|'):
        if field.startswith('Readings='):
            for reading in field[len('Readings='):].split(';'):
                lemma, upos, feats = reading.split('/', 2)
                tags = [upos] + ([] if feats == '_' else [f.replace('=', '_') for f in feats.split(',')])
                yield lemma, tags
            return
    yield (columns[2] if columns[2] != '_' else columns[1].lower()), [columns[3]]


def main():
    out = sys.stdout
    for line in sys.stdin:
        line = line.rstrip('\n')
        if not line:
            out.write('"<¶>"\n\t"¶" SENT\n')
            continue
        if line.startswith('#'):
            continue
        columns = line.split('\t')
        if len(columns) != 10 or not columns[0].isdigit():
            continue
        out.write('"<%s>"\n' % columns[1])
        for lemma, tags in readings_of(columns):
            out.write('\t"%s" %s\n' % (lemma.replace('"', '\\"'), ' '.join(tags)))


if __name__ == '__main__':
    main()
