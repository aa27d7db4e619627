// y = d + (a − d) / [1 + (x/c)^b]^g
Logistic {
    objectName: "formula-5pl"
    outerExponent: "g"
    image: "5pl.svg"
}
